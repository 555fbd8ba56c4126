/*
 * Turns a simple XML text into reports of its slash-closed elements, in one pass over a normalised
 * copy. Normalising evens out the spacing first, so that the splitter can cut at fixed characters;
 * the reader then rejoins quoted values that were cut at blanks and hands the pieces to a walker.
 * The walker sorts them by the '<', '/' and '"' they contain, collects names and values in two
 * lists and pairs these by index when the closing slash arrives.
 */
#include "framework/LightWeightXml.h"

#include <algorithm>
#include <vector>

namespace framework {

namespace {

bool has(std::string_view piece, char c) {
    return piece.find(c) != std::string_view::npos;
}

// Goes over the text once, so replacements are not searched again. `from` must not be empty, since
// the search would then never advance.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t at = 0;
    for (std::size_t found = text.find(from); found != std::string::npos;
         found = text.find(from, at)) {
        out.append(text, at, found - at);
        out.append(to);
        at = found + from.size();
    }
    out.append(text, at, std::string::npos);
    text = std::move(out);
}

void removeAll(std::string& text, char c) {
    std::erase(text, c);
}

// Runs of blanks become one; then the spellings around '<', '/' and '=' are made one.
std::string normalised(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out.push_back(c);
    replaceAll(out, "< ", "<");
    // The blank makes the closing slash a piece of its own: `name="a"/` is later cut into `name`,
    // `"a"` and `/`.
    replaceAll(out, "\"/", "\" /");
    replaceAll(out, " = ", "=");
    replaceAll(out, "= ", "=");
    replaceAll(out, " =", "=");
    removeAll(out, '\t');
    return out;
}

// The pieces between blanks, '=', '>' and line feeds, empty ones included.
class Pieces {
  public:
    explicit Pieces(std::string_view text) : text_(text) {}

    bool next(std::string_view& piece) {
        if (done_)
            return false;
        const std::size_t end = text_.find_first_of(" =>\n", at_);
        if (end == std::string_view::npos) {
            piece = text_.substr(at_);
            done_ = true;
        } else {
            piece = text_.substr(at_, end - at_);
            at_ = end + 1;
        }
        return true;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    bool done_ = false;
};

bool startsWithQuote(std::string_view piece) {
    return !piece.empty() && piece.front() == '"';
}
bool endsWithQuote(std::string_view piece) {
    return !piece.empty() && piece.back() == '"';
}

std::string without(std::string_view piece, std::string_view characters) {
    std::string out;
    for (char c : piece)
        if (characters.find(c) == std::string_view::npos)
            out.push_back(c);
    return out;
}

class Walker {
  public:
    explicit Walker(const XmlElementReport& report) : report_(report) {}

    // For an element item with the attribute id="3", `<item` sets the name, `id` goes to the
    // names, `"3"` goes to the values without its quotes, and `/` triggers the report.
    void take(std::string_view piece) {
        if (piece.empty())
            return;
        const bool opens = has(piece, '<');
        const bool slash = has(piece, '/');
        const bool quote = has(piece, '"');
        if (opens && !slash) {
            current_ = without(piece, "<");
            open_.push_back(current_);
            clearLists();
        } else if (opens) {
            current_ = std::string(piece);
            replaceAll(current_, "</", "");
            pop();
        } else if (!quote && !slash) {
            names_.emplace_back(piece);
        } else if (!quote) {
            // The slash piece adds a value too, empty when the slash stands alone. When each name
            // already has its value, this one lies past the last name and the loop leaves it out;
            // a name short of a value gets an empty string.
            values_.push_back(without(piece, "/\""));
            XmlDict dict;
            for (std::size_t k = 0; k < names_.size(); ++k)
                dict.addParam(names_[k], k < values_.size() ? values_[k] : std::string());
            if (report_)
                report_(current_, dict);
            clearLists();
            pop();
        } else {
            values_.push_back(without(piece, "\""));
        }
    }

  private:
    void clearLists() {
        names_.clear();
        values_.clear();
    }
    void pop() {
        if (!open_.empty())
            open_.pop_back();
    }

    const XmlElementReport& report_;
    std::vector<std::string> open_;
    std::string current_;
    std::vector<std::string> names_;
    std::vector<std::string> values_;
};

}  // namespace

void readLightWeightXml(std::string_view text, const XmlElementReport& report) {
    // The pieces are views into this copy, so it has to outlive the loop.
    const std::string clean = normalised(text);
    Pieces pieces(clean);
    Walker walker(report);
    std::string_view piece;
    bool more = pieces.next(piece);
    while (more) {
        if (!startsWithQuote(piece) || endsWithQuote(piece)) {
            walker.take(piece);
            more = pieces.next(piece);
            continue;
        }
        // A quoted value cut at blanks: the next piece joins it, and then each following
        // piece that ends with a quote, one blank between them.
        std::string joined(piece);
        std::string_view following;
        // The pieces `"two` and `words"` become `"two words"` again. The first following piece is
        // taken whether or not it ends with a quote, which is what lets a value of three words
        // through.
        if ((more = pieces.next(following))) {
            joined += ' ';
            joined += following;
            while ((more = pieces.next(following)) && endsWithQuote(following)) {
                joined += ' ';
                joined += following;
            }
        }
        walker.take(joined);
        // `following` already holds the piece that ended the joining, so the loop goes on with it
        // without fetching another.
        piece = following;
    }
}

}  // namespace framework
