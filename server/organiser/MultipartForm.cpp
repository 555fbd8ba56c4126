/*
 * Parses a multipart/form-data body held in memory into parts, or gives nothing if the form breaks
 * a rule at any point. Parse takes the boundary out of the Content-Type, then walks the body
 * delimiter by delimiter, reading each part's header lines and noting where its bytes lie. Those
 * bytes are views into the caller's body, not copies, so the body must outlive the form and every
 * part taken from it.
 */
#include "organiser/MultipartForm.h"

#include <algorithm>
#include <cctype>

namespace fairo::server {

namespace {

constexpr std::size_t kLongestBoundary = 70;

// The casts matter: tolower on a negative char is undefined, and a byte above 0x7f is negative
// where char is signed.
bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The value of `name=` among the ";"-separated parameters of a header value, unquoted.
std::optional<std::string> Parameter(std::string_view header, std::string_view name) {
    std::size_t at = header.find(';');
    while (at != std::string_view::npos) {
        std::string_view rest = Trimmed(header.substr(at + 1));
        const auto equals = rest.find('=');
        if (equals != std::string_view::npos && SameWord(Trimmed(rest.substr(0, equals)), name)) {
            std::string_view value = Trimmed(rest.substr(equals + 1));
            if (value.starts_with('"')) {
                // A quoted value runs to the next quote, so a ";" inside it is kept:
                // filename="a;b.mp4" gives a;b.mp4. A quote that is never closed counts as no
                // value.
                const auto close = value.find('"', 1);
                return close == std::string_view::npos
                           ? std::nullopt
                           : std::optional<std::string>(value.substr(1, close - 1));
            }
            return std::string(value.substr(0, value.find(';')));
        }
        at = header.find(';', at + 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<MultipartForm> MultipartForm::Parse(std::string_view contentType,
                                                  std::string_view body) {
    if (!SameWord(Trimmed(contentType.substr(0, contentType.find(';'))), "multipart/form-data")) {
        return std::nullopt;
    }
    const auto boundary = Parameter(contentType, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > kLongestBoundary) {
        return std::nullopt;
    }
    const std::string delimiter = "--" + *boundary;
    if (!body.starts_with(delimiter)) {
        return std::nullopt;
    }
    const std::string next = "\r\n" + delimiter;
    MultipartForm form;
    std::size_t at = delimiter.size();
    for (;;) {
        // at stands just behind a delimiter, so it is at most body.size() and substr cannot throw.
        // "--" here closes the form, and whatever follows it is ignored.
        if (body.substr(at).starts_with("--")) {
            return form;
        }
        if (!body.substr(at).starts_with("\r\n")) {
            return std::nullopt;
        }
        at += 2;
        const auto headersEnd = body.find("\r\n\r\n", at);
        // The search starts right behind the blank line, so a part with no content is found too,
        // with end equal to headersEnd + 4 and zero bytes.
        const auto end =
            headersEnd == std::string_view::npos ? headersEnd : body.find(next, headersEnd + 4);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        FormPart part;
        // The two extra characters keep the last header's own line break, so each find of a line
        // end below succeeds.
        std::string_view headers = body.substr(at, headersEnd + 2 - at);
        while (!headers.empty()) {
            const auto lineEnd = headers.find("\r\n");
            const std::string_view line = headers.substr(0, lineEnd);
            headers.remove_prefix(lineEnd + 2);
            const auto colon = line.find(':');
            if (colon == std::string_view::npos) {
                return std::nullopt;
            }
            const std::string_view header = Trimmed(line.substr(0, colon));
            const std::string_view value = Trimmed(line.substr(colon + 1));
            if (SameWord(header, "Content-Disposition")) {
                part.name = Parameter(value, "name").value_or("");
                part.fileName = Parameter(value, "filename").value_or("");
            } else if (SameWord(header, "Content-Type")) {
                part.type = value;
            }
        }
        part.bytes = body.substr(headersEnd + 4, end - headersEnd - 4);
        form.parts_.push_back(std::move(part));
        // Moves past the line break and delimiter: with boundary "b", next is 5 characters long.
        at = end + next.size();
    }
}

// Names are compared exactly, unlike header names. The pointer leads into parts_ and must not be
// used after the form is gone; null means no such part.
const FormPart* MultipartForm::Find(std::string_view name) const {
    const auto part = std::find_if(parts_.begin(), parts_.end(), [&](const FormPart& candidate) {
        return candidate.name == name;
    });
    return part == parts_.end() ? nullptr : &*part;
}

}  // namespace fairo::server
