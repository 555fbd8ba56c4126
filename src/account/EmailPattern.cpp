#include "account/EmailPattern.h"

#include <re2/re2.h>

namespace fairo {

namespace {

// Latin-1: every byte is one character, so text that is not valid UTF-8 is judged too; the
// pattern itself names only ASCII characters.
RE2::Options PatternOptions() {
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1);
    options.set_log_errors(false);
    return options;
}

const RE2& Compiled() {
    static const RE2 pattern(re2::StringPiece(EmailPattern::MatchEmailPattern.data(),
                                              EmailPattern::MatchEmailPattern.size()),
                             PatternOptions());
    return pattern;
}

}  // namespace

bool EmailPattern::Matches(std::string_view text) {
    return RE2::FullMatch(re2::StringPiece(text.data(), text.size()), Compiled());
}

}  // namespace fairo
