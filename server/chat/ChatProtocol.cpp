/*
 * Translates between the chat's JSON texts and its plain values. DecodeChatRequest parses a frame,
 * then checks type, channel and the fields of that type in order; the helpers throw a Refusal at
 * the first fault, which it catches and returns as a ChatError. The encode functions go the other
 * way, building a JSON object for each kind of server message and writing it through Dump. Nothing
 * here keeps state between calls.
 */
#include "chat/ChatProtocol.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace fairo::server {

namespace {

using nlohmann::json;

// Not derived from std::exception, so only a handler for this very type catches it. The helpers
// that may throw it belong inside the try block of DecodeChatRequest.
struct Refusal {
    ChatError error;
};

// Decoding stops at the first fault: a Refusal carries the error the client gets.
[[noreturn]] void Refuse(const char* code, std::string message) {
    throw Refusal{{code, std::move(message), {}}};
}

// The result refers into the object and is valid only as long as that lives; callers that keep the
// text copy it. A missing field and one of another type get the same error.
const std::string& Text(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string()) {
        Refuse("bad_args", std::string("\"") + name + "\" must be a text");
    }
    return found->get_ref<const std::string&>();
}

// The parser has checked the text is UTF-8, so every byte but a continuation byte starts a
// character.
std::size_t Characters(const std::string& text) {
    // Continuation bytes look like 10xxxxxx. "é" is C3 A9: C3 counts, A9 masks to 80 and does not,
    // so the result is 1. These are code points, so a letter followed by a combining accent counts
    // as 2.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Channel(const json& object, const ChatSettings& limits) {
    const std::string& channel = Text(object, "channel");
    const bool control = std::any_of(channel.begin(), channel.end(), [](char c) {
        // Without the cast, a signed char holding a byte from 0x80 up would be negative, fall
        // below 0x20 and get every non-ASCII name refused.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (channel.empty() || channel.size() > limits.maxChannelBytes || control) {
        Refuse("bad_args", "a channel name is 1 to " + std::to_string(limits.maxChannelBytes) +
                               " bytes without control characters");
    }
    return channel;
}

int History(const json& object, const ChatSettings& limits) {
    const auto found = object.find("history");
    if (found == object.end()) {
        return limits.historyDefault;
    }
    // The range is checked on the JSON value before it becomes an int, so a huge number is refused
    // rather than cut down. 5.0 is refused as well, being a floating-point number to the parser.
    if (!found->is_number_integer() || *found < 0 || *found > limits.historyKept) {
        Refuse("bad_args",
               "\"history\" is a number of lines, 0 to " + std::to_string(limits.historyKept));
    }
    return found->get<int>();
}

ChatRequestType TypeNamed(const std::string& name) {
    static const std::map<std::string, ChatRequestType, std::less<>> kTypes = {
        {"subscribe", ChatRequestType::Subscribe},
        {"unsubscribe", ChatRequestType::Unsubscribe},
        {"publish", ChatRequestType::Publish},
        {"status", ChatRequestType::Status},
    };
    const auto found = kTypes.find(name);
    if (found == kTypes.end()) {
        // The cut bounds how much of the client's text is echoed. It counts bytes and can split a
        // character, which Dump then replaces instead of throwing.
        Refuse("unknown_type", "no message type \"" + name.substr(0, 64) + "\"");
    }
    return found->second;
}

// Shared by the history and the live message, so a line has the same fields in both.
json LineJson(const ChatLine& line) {
    return {
        {"from", line.from}, {"account", line.account}, {"text", line.text}, {"time", line.time}};
}

json PresenceJson(const ChatPresence& presence) {
    return {{"from", presence.name}, {"account", presence.account}, {"status", presence.status}};
}

// Texts from clients are checked UTF-8 by the parser; replacing keeps the writer total anyway.
std::string Dump(const json& body) {
    // An indent of -1 writes the object on one line.
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::variant<ChatRequest, ChatError> DecodeChatRequest(std::string_view text,
                                                       const ChatSettings& limits) {
    // With exceptions off, a syntax error or invalid UTF-8 gives a discarded value instead of a
    // throw.
    const json object = json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return ChatError{"bad_json", "a message is one JSON object", {}};
    }
    ChatRequest request;
    try {
        request.type = TypeNamed(Text(object, "type"));
        // The channel is checked before the other fields, so that a later fault can name it in its
        // error.
        if (request.type != ChatRequestType::Status) {
            request.channel = Channel(object, limits);
        }
        switch (request.type) {
            case ChatRequestType::Subscribe:
                request.history = History(object, limits);
                break;
            case ChatRequestType::Unsubscribe:
                break;
            case ChatRequestType::Publish: {
                request.text = Text(object, "text");
                const std::size_t length = Characters(request.text);
                // An empty line is a bad argument, one over the limit is too long; both get the
                // same message. The limit is in characters, unlike that of the channel name, which
                // is in bytes.
                if (length == 0 || length > limits.maxLineChars) {
                    Refuse(length == 0 ? "bad_args" : "too_long",
                           "a line is 1 to " + std::to_string(limits.maxLineChars) + " characters");
                }
                break;
            }
            case ChatRequestType::Status:
                request.status = Text(object, "status");
                if (request.status != "online" && request.status != "away") {
                    Refuse("bad_args", "\"status\" is \"online\" or \"away\"");
                }
                break;
        }
    } catch (Refusal& refusal) {
        if (refusal.error.channel.empty()) {
            // A "publish" to "news" with too long a text reports "news". A fault in the type or in
            // the channel itself leaves this empty, and ChatRefusal then omits the field.
            refusal.error.channel = request.channel;
        }
        return refusal.error;
    }
    return request;
}

namespace encode {

std::string ChatWelcome(std::int64_t account, const std::string& name) {
    return Dump({{"type", "welcome"}, {"account", account}, {"name", name}});
}

std::string Subscribed(const std::string& channel, const std::vector<ChatLine>& history,
                       const std::vector<ChatPresence>& present) {
    // Made as an array explicitly, so that no lines give [] and not null.
    json lines = json::array();
    for (const ChatLine& line : history) {
        lines.push_back(LineJson(line));
    }
    json people = json::array();
    for (const ChatPresence& presence : present) {
        people.push_back(PresenceJson(presence));
    }
    return Dump({{"type", "subscribed"},
                 {"channel", channel},
                 {"history", std::move(lines)},
                 {"present", std::move(people)}});
}

std::string Unsubscribed(const std::string& channel, std::string_view reason) {
    return Dump({{"type", "unsubscribed"}, {"channel", channel}, {"reason", reason}});
}

std::string ChatMessage(const std::string& channel, const ChatLine& line) {
    // The line's own fields lie at the top level, beside the type and channel added here; LineJson
    // uses neither of those names.
    json body = LineJson(line);
    body["type"] = "message";
    body["channel"] = channel;
    return Dump(body);
}

std::string ChatStatus(const std::string& channel, const ChatPresence& presence) {
    // Built like a message: the entry used in the list of those present, with type and channel
    // added.
    json body = PresenceJson(presence);
    body["type"] = "status";
    body["channel"] = channel;
    return Dump(body);
}

std::string ChatRefusal(const ChatError& error) {
    json body = {{"type", "error"}, {"code", error.code}, {"message", error.message}};
    if (!error.channel.empty()) {
        body["channel"] = error.channel;
    }
    return Dump(body);
}

}  // namespace encode

}  // namespace fairo::server
