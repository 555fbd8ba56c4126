/*
 * Translates between the room protocol's JSON text and the engine's request and event values; it
 * keeps no state between calls. Going out, an encoder builds a json value, adds the numbering its
 * message needs and passes it to Dump. Coming in, DecodeRoomServerMessage parses the text, reads
 * the acknowledgement, then branches on the type and hands numbered messages to EventOf. The small
 * readers below throw BadMessage at the first missing or mistyped field, and the decoder turns
 * that into an empty result, so a caller gets a whole message or none.
 */
#include "engine/net/RoomCodec.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

namespace {

using nlohmann::json;

// Sent as "v" in the hello only; later messages carry no version.
constexpr int kProtocolVersion = 1;

// Thrown inside the decoder when a field is missing or of the wrong type.
struct BadMessage : std::runtime_error {
    BadMessage() : std::runtime_error("bad room message") {}
};

// The reference points into `object`, which must outlive it. On a json value that is not an
// object, find returns end(), so a "room" sent as plain text also ends in BadMessage.
const json& Field(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end())
        throw BadMessage();
    return *it;
}

// Reads 64 bits before narrowing, so 2147483648 is refused instead of wrapping to a negative int.
// A number written 3.0 parses as floating point and is refused too.
int IntOf(const json& value) {
    if (!value.is_number_integer())
        throw BadMessage();
    const auto wide = value.get<std::int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        throw BadMessage();
    return static_cast<int>(wide);
}

// For "seq" and "ack". The sign test reads the value as signed, so numbers from 2^63 up come out
// negative and are refused along with real negatives.
std::uint64_t CountOf(const json& value) {
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0)
        throw BadMessage();
    return value.get<std::uint64_t>();
}

// Takes integers as well, since a peer may write a whole coordinate as 2 rather than 2.0.
float FloatOf(const json& value) {
    if (!value.is_number())
        throw BadMessage();
    return value.get<float>();
}

std::string TextOf(const json& value) {
    if (!value.is_string())
        throw BadMessage();
    return value.get<std::string>();
}

int IntField(const json& object, const char* name) {
    return IntOf(Field(object, name));
}
std::string TextField(const json& object, const char* name) {
    return TextOf(Field(object, name));
}

// Starts as an object so that empty properties are written as {} and not null. The generic visitor
// keeps each value's own type: a bool becomes true or false, an int a number.
json PropsToJson(const RoomProperties& props) {
    json out = json::object();
    for (const auto& [key, value] : props)
        std::visit([&out, &key](auto v) { out[key] = v; }, value);
    return out;
}

RoomProperties PropsOf(const json& value) {
    if (!value.is_object())
        throw BadMessage();
    RoomProperties props;
    for (const auto& [key, item] : value.items()) {
        // Booleans need their own branch because IntOf refuses them. Anything else that is not an
        // int (null, text, 1.5) fails the whole message, not just this key.
        if (item.is_boolean())
            props[key] = item.get<bool>();
        else
            props[key] = IntOf(item);
    }
    return props;
}

const char* TargetName(RoomCallTarget target) {
    return target == RoomCallTarget::All ? "all" : "others";
}

// Must accept the same words TargetName writes; a new target needs a change in both.
RoomCallTarget TargetOf(const json& value) {
    const std::string name = TextOf(value);
    if (name == "all")
        return RoomCallTarget::All;
    if (name == "others")
        return RoomCallTarget::Others;
    throw BadMessage();
}

// The tag in "t" keeps the argument's type across JSON, where the number alone would not settle
// int or float. Vec2{1.5, 2} becomes {"t":"v2","v":[1.5,2.0]}: a braced list of pairs that start
// with text turns into an object, one of plain numbers into an array.
json ArgumentToJson(const RoomArgument& argument) {
    struct {
        json operator()(const std::string& v) const { return {{"t", "s"}, {"v", v}}; }
        json operator()(int v) const { return {{"t", "i"}, {"v", v}}; }
        json operator()(float v) const { return {{"t", "f"}, {"v", v}}; }
        json operator()(Vec2 v) const { return {{"t", "v2"}, {"v", {v.x, v.y}}}; }
    } encode;
    return std::visit(encode, argument);
}

// Reverses ArgumentToJson, so the tags must match there. The tag decides the type, not the look of
// the number: "f" with 2 gives 2.0f, while "i" with 2.0 is refused.
RoomArgument ArgumentOf(const json& value) {
    if (!value.is_object())
        throw BadMessage();
    const std::string type = TextField(value, "t");
    const json& v = Field(value, "v");
    if (type == "s")
        return TextOf(v);
    if (type == "i")
        return IntOf(v);
    if (type == "f")
        return FloatOf(v);
    if (type == "v2") {
        if (!v.is_array() || v.size() != 2)
            throw BadMessage();
        return Vec2{FloatOf(v[0]), FloatOf(v[1])};
    }
    throw BadMessage();
}

RoomArguments ArgumentsOf(const json& value) {
    if (!value.is_array())
        throw BadMessage();
    RoomArguments args;
    for (const json& item : value) args.push_back(ArgumentOf(item));
    return args;
}

RoomPlayerInfo PlayerOf(const json& value) {
    return {.actor = IntField(value, "actor"),
            .nick = TextField(value, "nick"),
            .props = PropsOf(Field(value, "props"))};
}

RoomObjectInfo ObjectOf(const json& value) {
    const json& position = Field(value, "position");
    if (!position.is_array() || position.size() != 3)
        throw BadMessage();
    return {.id = IntField(value, "id"),
            .owner = IntField(value, "owner"),
            .templateName = TextField(value, "template"),
            .position = {FloatOf(position[0]), FloatOf(position[1]), FloatOf(position[2])}};
}

// T is named by the caller, as it cannot be deduced from `read`. One bad item throws out of the
// loop, so no shortened list is ever returned.
template <class T, class Read>
std::vector<T> ListOf(const json& value, Read read) {
    if (!value.is_array())
        throw BadMessage();
    std::vector<T> list;
    for (const json& item : value) list.push_back(read(item));
    return list;
}

room_event::Joined JoinedOf(const json& message) {
    const json& room = Field(message, "room");
    return {.room = {.name = TextField(room, "name"),
                     .maxPlayers = IntField(room, "max_players"),
                     .props = PropsOf(Field(room, "props"))},
            .chat = TextField(message, "chat"),
            .actor = IntField(message, "actor"),
            .master = IntField(message, "master"),
            .players = ListOf<RoomPlayerInfo>(Field(message, "players"), PlayerOf),
            .objects = ListOf<RoomObjectInfo>(Field(message, "objects"), ObjectOf)};
}

// The event a numbered server message carries; empty for a type this client does not know.
std::optional<RoomEvent> EventOf(const std::string& type, const json& m) {
    namespace ev = room_event;
    if (type == "joined")
        return JoinedOf(m);
    if (type == "join_failed")
        return ev::JoinFailed{TextField(m, "op"), TextField(m, "reason")};
    if (type == "player_entered")
        return ev::PlayerEntered{PlayerOf(Field(m, "player"))};
    if (type == "player_left")
        return ev::PlayerLeft{IntField(m, "actor")};
    if (type == "player_nick")
        return ev::PlayerNick{IntField(m, "actor"), TextField(m, "nick")};
    if (type == "master")
        return ev::MasterChanged{IntField(m, "actor")};
    if (type == "room_props")
        return ev::RoomPropsChanged{IntField(m, "by"), PropsOf(Field(m, "props"))};
    if (type == "player_props")
        return ev::PlayerPropsChanged{IntField(m, "actor"), PropsOf(Field(m, "props"))};
    if (type == "rpc")
        return ev::Call{IntField(m, "from"), TextField(m, "method"), TargetOf(Field(m, "target")),
                        ArgumentsOf(Field(m, "args"))};
    if (type == "instantiated")
        return ev::Instantiated{ObjectOf(Field(m, "object"))};
    if (type == "left")
        return ev::Left{TextField(m, "reason")};
    // "message" is the one optional field among these events; without it the text is empty.
    if (type == "error")
        return ev::Error{TextField(m, "code"),
                         m.contains("message") ? TextField(m, "message") : ""};
    // Not a failure: the decoder still returns the message with its number, just without a body.
    return std::nullopt;
}

// Gives only the type and its own fields; EncodeRoomRequest adds "seq" and "ack" afterwards. A new
// alternative in RoomRequest does not compile until it has an overload here.
json RequestToJson(const RoomRequest& request) {
    namespace rq = room_request;
    struct {
        json operator()(const rq::SetNick& r) const { return {{"type", "nick"}, {"nick", r.nick}}; }
        json operator()(const rq::JoinRandom& r) const {
            return {{"type", "join_random"}, {"max_players", r.maxPlayers}};
        }
        json operator()(const rq::Create& r) const {
            return {{"type", "create"}, {"room", r.name}, {"max_players", r.maxPlayers}};
        }
        json operator()(const rq::Leave&) const { return {{"type", "leave"}}; }
        json operator()(const rq::SetRoomProps& r) const {
            return {{"type", "room_props"}, {"props", PropsToJson(r.props)}};
        }
        json operator()(const rq::SetPlayerProps& r) const {
            return {{"type", "player_props"}, {"props", PropsToJson(r.props)}};
        }
        json operator()(const rq::Call& r) const {
            // An explicit array, so a call without arguments sends [] and not null, which
            // ArgumentsOf would refuse on the way back.
            json args = json::array();
            for (const RoomArgument& argument : r.args) args.push_back(ArgumentToJson(argument));
            return {{"type", "rpc"},
                    {"method", r.method},
                    {"target", TargetName(r.target)},
                    {"args", std::move(args)}};
        }
        json operator()(const rq::Instantiate& r) const {
            return {{"type", "instantiate"},
                    {"template", r.templateName},
                    {"position", {r.position.x, r.position.y, r.position.z}}};
        }
    } encode;
    return std::visit(encode, request);
}

// Text as the peer should read it: invalid UTF-8 is replaced rather than refused.
std::string Dump(const json& message) {
    // With the library's default handler, dump throws on invalid UTF-8, so a malformed nick or
    // text argument would make encoding fail. The indent of -1 selects the compact form.
    return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string EncodeRoomHello(std::string_view nick, std::string_view session, std::uint64_t ack) {
    json hello = {{"type", "hello"}, {"v", kProtocolVersion}, {"nick", nick}};
    // `ack` is written only beside a session to resume; with an empty session the argument is
    // ignored.
    if (!session.empty()) {
        hello["session"] = session;
        hello["ack"] = ack;
    }
    return Dump(hello);
}

std::string EncodeRoomAck(std::uint64_t ack) {
    return Dump({{"type", "ack"}, {"ack", ack}});
}

// The two numbers count opposite directions: `seq` is this request's place among the client's
// messages, `ack` how far the server's have been read.
std::string EncodeRoomRequest(const RoomRequest& request, std::uint64_t seq, std::uint64_t ack) {
    json message = RequestToJson(request);
    message["seq"] = seq;
    message["ack"] = ack;
    return Dump(message);
}

std::optional<RoomServerMessage> DecodeRoomServerMessage(std::string_view text) {
    // With exceptions turned off, broken JSON yields a discarded value, tested next. Valid JSON
    // that is not an object, such as [1], is turned away there too.
    const json message = json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object())
        return std::nullopt;
    try {
        RoomServerMessage decoded;
        // Read before the type is looked at, because every kind of message may carry it and the
        // welcome branch below uses it. The contains test is required: operator[] on a const json
        // must not be given a missing key.
        if (message.contains("ack"))
            decoded.ack = CountOf(message["ack"]);
        const std::string type = TextField(message, "type");
        if (type == "welcome") {
            // `seq` stays 0 here, and a welcome without "ack" counts as 0. "resumed" is read by
            // the library's own get, which throws json::type_error if it is not a boolean; the
            // second catch below is there for that.
            decoded.body = RoomWelcome{.session = TextField(message, "session"),
                                       .resumed = Field(message, "resumed").get<bool>(),
                                       .ack = decoded.ack.value_or(0),
                                       .actor = IntField(message, "actor")};
            return decoded;
        }
        // A bare ack has nothing else to tell, so one without its number is rejected.
        if (type == "ack")
            return decoded.ack ? std::optional(decoded) : std::nullopt;
        // Required from here on, even for unknown types. Zero is refused because it marks
        // unnumbered messages in RoomServerMessage.
        decoded.seq = CountOf(Field(message, "seq"));
        if (decoded.seq == 0)
            return std::nullopt;
        // For an unknown type the body stays empty but the numbers survive:
        // {"type":"x","seq":7,"ack":3} decodes to seq 7, ack 3 and no event, so the caller can
        // still count message 7 as received.
        if (auto event = EventOf(type, message))
            decoded.body = std::move(*event);
        return decoded;
    } catch (const BadMessage&) {
        return std::nullopt;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

}  // namespace engine
