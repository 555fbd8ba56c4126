/*
 * Turns the text of a script into typed commands, one line at a time, before any of them runs.
 * ParseScript cuts the text into lines and takes each line's first word as the verb; ReadArguments
 * looks that verb up in kCommands and calls the reading function stored there. Those functions
 * pull tokens from a LineReader, which remembers how far the line has been read, so the order of
 * their calls is the order of the arguments. A ScriptError thrown in them knows neither line nor
 * command; ParseScript catches it and adds both.
 */
#include "app/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "app/ScriptText.h"

namespace fairo {

// The message passes through here twice when ParseScript rethrows it with the line number. That
// adds no second layer of escapes, because OneLine leaves its own output unchanged.
ScriptError::ScriptError(std::string_view message) : std::runtime_error(OneLine(message)) {}

namespace {

struct Token {
    std::string text;
    // Lets ReadAwait tell the bare word scene from an object whose quoted name is "scene".
    bool quoted = false;
};

// Reads the rest of one line token by token.
class LineReader {
  public:
    explicit LineReader(std::string_view rest) : rest_(rest) {}

    // Leaves the space after a token unread, so that Text can drop that one and keep the others.
    // After the verb of `fill "User name"  x`, Next gives User name, the rest is two spaces and x,
    // and Text gives one space and x. Returns nullopt when only spaces are left.
    std::optional<Token> Next() {
        SkipSpaces();
        if (rest_.empty())
            return std::nullopt;
        if (rest_.front() == '"') {
            // The search starts after the opening quote. In `"ab" c` the closing quote is at 3, so
            // two characters are taken from 1. An empty pair of quotes gives an empty token, which
            // still counts as present. A quote cannot be escaped inside a name.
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
        // Without a space the token reaches the end of the line, and substr must not be called
        // with npos as its start.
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
    // Consumes the spaces it skips, so a Text call that follows starts at the next visible
    // character.
    bool AtEnd() {
        SkipSpaces();
        return rest_.empty();
    }

  private:
    // Tabs are not skipped here: one between two words becomes part of the token.
    void SkipSpaces() {
        while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

// Every number is finite ("inf" or "nan" would make a wait that never ends); seconds and
// screen points are also never below 0, while an acceleration may point either way.
std::optional<double> ToNumber(const std::string& s, bool signedValue = false) {
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must fill the whole token: for "1.5x" from_chars succeeds but stops at the x, and
    // the end check refuses it. from_chars itself accepts "inf" and "nan", hence the isfinite
    // test.
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value) ||
        (value < 0 && !signedValue))
        return std::nullopt;
    return value;
}

Token Required(LineReader& reader, const char* what) {
    auto token = reader.Next();
    if (!token)
        throw ScriptError(std::string("expects ") + what);
    return *token;
}

// The value is checked after quotes are removed, so a quoted number reads like a bare one. `what`
// completes the message both when the token is absent and when it is malformed.
double Number(LineReader& reader, const char* what, bool signedValue = false) {
    const Token t = Required(reader, what);
    const auto value = ToNumber(t.text, signedValue);
    if (!value)
        throw ScriptError(std::string("expects ") + what + ", not \"" + t.text + "\"");
    return *value;
}

// Gives nullopt unless the whole text is an integer that fits an int. "12" and "-3" pass; "+5",
// "12 " and a number too large for int do not, and `set` then stores them as text. "007" passes as
// 7, so keeping the zeros takes set-text.
std::optional<int> WholeNumber(const std::string& s) {
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

int Count(LineReader& reader) {
    const Token t = Required(reader, "a number of frames");
    const auto count = WholeNumber(t.text);
    // Zero is allowed and lets no frame pass.
    if (!count || *count < 0)
        throw ScriptError("expects a whole number of frames, not \"" + t.text + "\"");
    return *count;
}

engine::Vec2 Point(LineReader& reader) {
    const double x = Number(reader, "X and Y in screen pixels");
    const double y = Number(reader, "X and Y in screen pixels");
    return {static_cast<float>(x), static_cast<float>(y)};
}

engine::Key KeyNamed(LineReader& reader) {
    struct Named {
        std::string_view name;
        engine::Key key;
    };
    static constexpr Named kKeys[] = {{"escape", engine::Key::Escape},
                                      {"enter", engine::Key::Enter},
                                      {"tab", engine::Key::Tab},
                                      {"backspace", engine::Key::Backspace},
                                      {"ctrl+a", engine::Key::SelectAll}};
    const Token t = Required(reader, "escape, enter, tab, backspace or ctrl+a");
    for (const Named& k : kKeys)
        if (t.text == k.name)
            return k.key;
    throw ScriptError("expects escape, enter, tab, backspace or ctrl+a, not \"" + t.text + "\"");
}

// The action is a template argument so that each instance has the plain signature that
// CommandSyntax::read points to.
template <script::Pointer::Action action>
void ReadPointer(LineReader& reader, ScriptCommand& command) {
    command.arguments = script::Pointer{action, Point(reader)};
}

// Reads nothing from the line; words after such a command are refused by ReadArguments.
template <class Arguments>
void ReadNothing(LineReader&, ScriptCommand& command) {
    command.arguments = Arguments{};
}

// Fits argument types whose first member is the name or key. Members after it keep their defaults,
// which is how `click` gets a hold of 0 seconds.
template <class Arguments>
void ReadName(LineReader& reader, ScriptCommand& command) {
    command.arguments = Arguments{Required(reader, "a name").text};
}

void ReadAwait(LineReader& reader, ScriptCommand& command) {
    script::Await await;
    Token first = Required(reader, "a name, or scene and a scene name");
    // `scene` is a keyword only when unquoted and followed by something. `await scene` waits for
    // an object of that name, `await "scene" 5` does so for 5 seconds, and `await scene Menu 5`
    // waits for the scene Menu.
    if (first.text == "scene" && !first.quoted && !reader.AtEnd()) {
        command.verb = "await-scene";
        await.scene = true;
        first = Required(reader, "a scene name");
    }
    await.name = first.text;
    if (!reader.AtEnd())
        await.timeoutSeconds = Number(reader, "a timeout in seconds");
    command.arguments = std::move(await);
}

// Every command of the language and how its arguments are read: the only place that knows
// the command words.
struct CommandSyntax {
    std::string_view verb;
    // A plain function pointer, to which lambdas without captures convert, so the table can be
    // constexpr.
    void (*read)(LineReader& reader, ScriptCommand& command);
};

constexpr CommandSyntax kCommands[] = {
    {"wait",
     [](LineReader& r, ScriptCommand& c) {
         c.arguments = script::Wait{Number(r, "a number of seconds")};
     }},
    {"frames",
     [](LineReader& r, ScriptCommand& c) {
         c.arguments = script::Frames{Count(r)};
     }},
    {"tap", ReadPointer<script::Pointer::Action::Tap>},
    {"press", ReadPointer<script::Pointer::Action::Press>},
    {"move", ReadPointer<script::Pointer::Action::Move>},
    {"release", ReadPointer<script::Pointer::Action::Release>},
    {"click", ReadName<script::Click>},
    {"hold",
     [](LineReader& r, ScriptCommand& c) {
         // Read in a statement of its own, so that the name is taken off the line before the
         // number.
         std::string name = Required(r, "a name and a number of seconds").text;
         c.arguments = script::Click{std::move(name), Number(r, "a number of seconds")};
     }},
    {"type",
     [](LineReader& r, ScriptCommand& c) {
         c.arguments = script::Type{r.Text()};
     }},
    {"fill",
     [](LineReader& r, ScriptCommand& c) {
         std::string name = Required(r, "a name and a text").text;
         c.arguments = script::Fill{std::move(name), r.Text()};
     }},
    {"key",
     [](LineReader& r, ScriptCommand& c) {
         c.arguments = script::KeyPress{KeyNamed(r)};
     }},
    {"shot",
     [](LineReader& r, ScriptCommand& c) {
         std::string file = Required(r, "a file name").text;
         // The name is the rest of the line, so spaces in it need no quotes. AtEnd first skips the
         // spaces after the file name; if nothing follows, the empty name stands for the whole
         // screen.
         c.arguments = script::Shot{std::move(file), r.AtEnd() ? "" : r.Text()};
     }},
    {"where", ReadName<script::Where>},
    {"print", ReadName<script::Print>},
    {"controls", ReadNothing<script::Controls>},
    {"labels", ReadNothing<script::Labels>},
    {"scene", ReadNothing<script::SceneName>},
    {"store", ReadName<script::Store>},
    {"set",
     [](LineReader& r, ScriptCommand& c) {
         std::string key = Required(r, "a key and a value").text;
         std::string value = r.Text();
         // `set volume 5` keeps both the text "5" and the number 5, and the runner prefers the
         // number. The parse must come before the value is moved from.
         const auto number = WholeNumber(value);
         c.arguments = script::Set{std::move(key), std::move(value), number};
     }},
    {"set-text",
     [](LineReader& r, ScriptCommand& c) {
         std::string key = Required(r, "a key and a value").text;
         c.arguments = script::Set{std::move(key), r.Text(), std::nullopt};
     }},
    {"tilt",
     [](LineReader& r, ScriptCommand& c) {
         const auto x = static_cast<float>(Number(r, "an acceleration X Y Z", true));
         const auto y = static_cast<float>(Number(r, "an acceleration X Y Z", true));
         const auto z = static_cast<float>(Number(r, "an acceleration X Y Z", true));
         c.arguments = script::Tilt{{x, y, z}};
     }},
    {"wheel",
     [](LineReader& r, ScriptCommand& c) {
         const engine::Vec2 at = Point(r);
         c.arguments = script::Wheel{at, static_cast<float>(Number(r, "a number of steps", true))};
     }},
    {"await", ReadAwait},
};

void ReadArguments(LineReader& reader, ScriptCommand& command) {
    // The comparison is exact, so command words are case-sensitive. The entry is found before its
    // function runs, so ReadAwait may rename the verb.
    const auto syntax = std::ranges::find(kCommands, command.verb, &CommandSyntax::verb);
    if (syntax == std::end(kCommands))
        throw ScriptError("unknown command \"" + command.verb + "\"");
    syntax->read(reader, command);
    // Catches leftovers for all commands in one place. Commands that end with Text have already
    // taken the whole line.
    if (!reader.AtEnd())
        throw ScriptError("too many arguments");
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::string_view text) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNumber;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Drops the carriage return of a CRLF line ending, which would otherwise stick to the last
        // argument.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto first = line.find_first_not_of(" \t");
        // A # starts a comment only as the first visible character; later in the line it belongs
        // to an argument.
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        line.remove_prefix(first);

        ScriptCommand command{lineNumber, {}, {}};
        try {
            LineReader reader(line);
            // The line starts with a visible character here, so Next has a token to give and the
            // optional is not empty.
            command.verb = reader.Next()->text;
            ReadArguments(reader, command);
        } catch (const ScriptError& e) {
            throw ScriptError("line " + std::to_string(lineNumber) + ": " + command.verb + ": " +
                              e.what());
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace fairo
