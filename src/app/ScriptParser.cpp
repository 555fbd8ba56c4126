#include "app/ScriptParser.h"

#include <charconv>
#include <optional>

namespace fairo {

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

// Reads the rest of one line token by token.
class LineReader {
  public:
    explicit LineReader(std::string_view rest) : rest_(rest) {}

    std::optional<Token> Next() {
        SkipSpaces();
        if (rest_.empty())
            return std::nullopt;
        if (rest_.front() == '"') {
            const auto close = rest_.find('"', 1);
            if (close == std::string_view::npos)
                throw ScriptError("a name opened with a double quote is not closed");
            Token t{std::string(rest_.substr(1, close - 1)), true};
            rest_ = rest_.substr(close + 1);
            if (!rest_.empty() && rest_.front() != ' ')
                throw ScriptError("a space must follow a quoted name");
            return t;
        }
        const auto end = rest_.find(' ');
        Token t{std::string(rest_.substr(0, end)), false};
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end);
        return t;
    }
    // Everything after the one space that ends the previous token, as written.
    std::string Text() {
        if (!rest_.empty() && rest_.front() == ' ')
            rest_.remove_prefix(1);
        std::string text(rest_);
        rest_ = {};
        return text;
    }
    bool AtEnd() {
        SkipSpaces();
        return rest_.empty();
    }

  private:
    void SkipSpaces() {
        while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

bool IsNumber(const std::string& s) {
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

bool IsCount(const std::string& s) {
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() && value >= 0;
}

Token Required(LineReader& reader, const char* what) {
    auto token = reader.Next();
    if (!token)
        throw ScriptError(std::string("expects ") + what);
    return *token;
}

std::string Number(LineReader& reader, const char* what) {
    Token t = Required(reader, what);
    if (!IsNumber(t.text))
        throw ScriptError(std::string("expects ") + what + ", not \"" + t.text + "\"");
    return t.text;
}

void ParseArguments(ScriptCommand& command, LineReader& reader) {
    const std::string& verb = command.verb;
    auto& args = command.args;
    if (verb == "wait") {
        args.push_back(Number(reader, "a number of seconds"));
    } else if (verb == "frames") {
        Token t = Required(reader, "a number of frames");
        if (!IsCount(t.text))
            throw ScriptError("expects a whole number of frames, not \"" + t.text + "\"");
        args.push_back(t.text);
    } else if (verb == "tap" || verb == "press" || verb == "move" || verb == "release") {
        args.push_back(Number(reader, "X and Y in screen pixels"));
        args.push_back(Number(reader, "X and Y in screen pixels"));
    } else if (verb == "click" || verb == "print" || verb == "shot" || verb == "store") {
        args.push_back(Required(reader, verb == "shot" ? "a file name" : "a name").text);
    } else if (verb == "hold") {
        args.push_back(Required(reader, "a name and a number of seconds").text);
        args.push_back(Number(reader, "a number of seconds"));
    } else if (verb == "type") {
        args.push_back(reader.Text());
    } else if (verb == "fill" || verb == "set" || verb == "set-text") {
        args.push_back(
            Required(reader, verb == "fill" ? "a name and a text" : "a key and a value").text);
        args.push_back(reader.Text());
    } else if (verb == "key") {
        Token t = Required(reader, "escape, enter, tab or backspace");
        if (t.text != "escape" && t.text != "enter" && t.text != "tab" && t.text != "backspace")
            throw ScriptError("expects escape, enter, tab or backspace, not \"" + t.text + "\"");
        args.push_back(t.text);
    } else if (verb == "await") {
        Token first = Required(reader, "a name, or scene and a scene name");
        if (first.text == "scene" && !first.quoted && !reader.AtEnd()) {
            command.verb = "await-scene";
            first = Required(reader, "a scene name");
        }
        args.push_back(first.text);
        if (!reader.AtEnd())
            args.push_back(Number(reader, "a timeout in seconds"));
    } else if (verb != "controls" && verb != "labels" && verb != "scene") {
        throw ScriptError("unknown command \"" + verb + "\"");
    }
    if (!reader.AtEnd())
        throw ScriptError("too many arguments");
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::string_view text) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        line.remove_prefix(first);

        ScriptCommand command{lineNumber, {}, {}};
        try {
            LineReader reader(line);
            command.verb = reader.Next()->text;
            ParseArguments(command, reader);
        } catch (const ScriptError& e) {
            throw ScriptError("line " + std::to_string(lineNumber) + ": " + command.verb + ": " +
                              e.what());
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace fairo
