/*
 * Translates between the chat variants and JSON text, keeping no state between calls. Encoding
 * visits the request variant and builds one object for the alternative it holds. Decoding parses
 * the text, chooses the event by its "type" and reads members through small typed helpers. A
 * helper that meets a missing or wrongly typed member throws, and the single catch in
 * DecodeChatEvent turns that into an empty result.
 */
#include "engine/net/ChatCodec.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

namespace {

using nlohmann::json;

// Thrown inside the decoder when a field is missing or of the wrong type.
struct BadMessage : std::runtime_error {
    BadMessage() : std::runtime_error("bad chat message") {}
};

// The reference points into the parsed document, so it is good only while that lives. On a value
// that is not an object find gives end(), so a history entry of 5 is refused here too.
const json& Field(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end())
        throw BadMessage();
    return *it;
}

std::string Text(const json& object, const char* name) {
    const json& value = Field(object, name);
    if (!value.is_string())
        throw BadMessage();
    return value.get<std::string>();
}

std::int64_t Number(const json& object, const char* name) {
    const json& value = Field(object, name);
    // 12 passes; 12.0 and "12" do not.
    if (!value.is_number_integer())
        throw BadMessage();
    return value.get<std::int64_t>();
}

// The channel comes from the caller because history entries are not asked for their own.
ChatLine LineOf(const std::string& channel, const json& value) {
    return {.channel = channel,
            .from = Text(value, "from"),
            .account = Number(value, "account"),
            .text = Text(value, "text"),
            .time = Number(value, "time")};
}

ChatPresence PresenceOf(const json& value) {
    return {.from = Text(value, "from"),
            .account = Number(value, "account"),
            .status = Text(value, "status")};
}

const json& List(const json& object, const char* name) {
    const json& value = Field(object, name);
    if (!value.is_array())
        throw BadMessage();
    return value;
}

std::optional<ChatEvent> EventOf(const json& m) {
    namespace ev = chat_event;
    const std::string type = Text(m, "type");
    if (type == "welcome")
        return ev::Connected{Number(m, "account"), Text(m, "name")};
    if (type == "subscribed") {
        ev::Subscribed subscribed{.channel = Text(m, "channel")};
        // One bad entry throws out of the loop, so the whole event is dropped rather than
        // delivered in part.
        for (const json& line : List(m, "history"))
            subscribed.history.push_back(LineOf(subscribed.channel, line));
        for (const json& presence : List(m, "present"))
            subscribed.present.push_back(PresenceOf(presence));
        return subscribed;
    }
    if (type == "unsubscribed")
        return ev::Unsubscribed{Text(m, "channel"), Text(m, "reason")};
    if (type == "message")
        return ev::Message{LineOf(Text(m, "channel"), m)};
    if (type == "status")
        return ev::StatusChanged{Text(m, "channel"), PresenceOf(m)};
    // Both texts may be absent and then read as empty, but one present as null or a number still
    // throws.
    if (type == "error")
        return ev::Error{Text(m, "code"), m.contains("message") ? Text(m, "message") : "",
                         m.contains("channel") ? Text(m, "channel") : ""};
    return std::nullopt;
}

}  // namespace

std::string EncodeChatRequest(const ChatRequest& request) {
    namespace rq = chat_request;
    // std::visit needs an overload for each alternative, all returning the same type.
    struct {
        json operator()(const rq::Subscribe& r) const {
            return {{"type", "subscribe"}, {"channel", r.channel}, {"history", r.history}};
        }
        json operator()(const rq::Unsubscribe& r) const {
            return {{"type", "unsubscribe"}, {"channel", r.channel}};
        }
        json operator()(const rq::Publish& r) const {
            return {{"type", "publish"}, {"channel", r.channel}, {"text", r.text}};
        }
        json operator()(const rq::SetStatus& r) const {
            return {{"type", "status"}, {"status", r.status}};
        }
    } encode;
    // Invalid UTF-8 typed in is replaced rather than refused.
    return std::visit(encode, request).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<ChatEvent> DecodeChatEvent(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value, tested next.
    const json message = json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object())
        return std::nullopt;
    // Only BadMessage is caught, so helpers must check a value's type before get, which throws the
    // library's own exception.
    try {
        return EventOf(message);
    } catch (const BadMessage&) {
        return std::nullopt;
    }
}

}  // namespace engine
