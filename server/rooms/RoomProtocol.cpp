/*
 * Turns the text of a client's message into a checked ClientMessage or the ProtocolError to answer
 * with, and turns room events into JSON text. On the way in, the text is parsed without
 * exceptions, the fields common to the messages are read first, and the type then picks which
 * others are read. A fault in those checks throws a Refusal, which is caught at the top and
 * returned as a value. On the way out, small helpers build JSON values, one writer makes the text,
 * and WithSequence adds the numbering later. Nothing is kept between calls but a constant table of
 * type names.
 */
#include "rooms/RoomProtocol.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

namespace fairo::server {

namespace {

using nlohmann::json;

// Not a std::exception: it unwinds to the one handler in DecodeClientMessage, so a helper that may
// call Refuse has to run inside that try block.
struct Refusal {
    ProtocolError error;
};

// Decoding stops at the first fault: a Refusal carries the error the client gets.
[[noreturn]] void Refuse(const char* code, std::string message) {
    // The helpers do not know which message they are reading, so the seq stays empty here and
    // DecodeClientMessage fills it in as it catches.
    throw Refusal{{code, std::move(message), std::nullopt}};
}

// Borrows the parsed object and the limits, so both must outlive it. Its getters throw instead of
// returning a bad value; a caller only has to handle absence, which Find reports as null and
// OptionalInteger as nullopt.
class Reader {
  public:
    Reader(const json& object, const RoomSettings& limits) : object_(object), limits_(limits) {}

    // Null means the key is absent. A key whose value is JSON null is found, so "session":null
    // counts as given and then fails the text check.
    const json* Find(const char* name) const {
        const auto found = object_.find(name);
        return found == object_.end() ? nullptr : &*found;
    }

    // Only absence is forgiven: a field that is there with the wrong type or out of range is
    // refused, not treated as missing.
    std::optional<std::int64_t> OptionalInteger(const char* name, std::int64_t low,
                                                std::int64_t high) const {
        const json* value = Find(name);
        if (!value) {
            return std::nullopt;
        }
        return Integer(*value, name, low, high);
    }

    std::int64_t RequiredInteger(const char* name, std::int64_t low, std::int64_t high) const {
        const auto value = OptionalInteger(name, low, high);
        if (!value) {
            Refuse("bad_args", std::string("\"") + name + "\" is required");
        }
        return *value;
    }

    // A text of 1 to maxNameBytes bytes (nick names may be empty).
    std::string Name(const char* name, bool mayBeEmpty = false) const {
        const json* value = Find(name);
        if (!value || !value->is_string()) {
            Refuse("bad_args", std::string("\"") + name + "\" must be a text");
        }
        const auto& text = value->get_ref<const std::string&>();
        // The size is counted in UTF-8 bytes, not characters: "é" uses two of them.
        if ((text.empty() && !mayBeEmpty) || text.size() > limits_.maxNameBytes) {
            Refuse("bad_args", std::string("\"") + name + "\" must be 1 to " +
                                   std::to_string(limits_.maxNameBytes) + " bytes");
        }
        return text;
    }

    Properties Props() const {
        const json* value = Find("props");
        if (!value || !value->is_object()) {
            Refuse("bad_args", "\"props\" must be an object");
        }
        // The count is checked before the entries are walked, so an oversized object is refused
        // without copying any of it.
        if (value->size() > limits_.maxProperties) {
            Refuse("bad_props", "at most " + std::to_string(limits_.maxProperties) + " properties");
        }
        Properties props;
        for (const auto& [key, entry] : value->items()) {
            if (key.empty() || key.size() > limits_.maxKeyBytes) {
                Refuse("bad_props", "property keys must be 1 to " +
                                        std::to_string(limits_.maxKeyBytes) + " bytes");
            }
            // The JSON type decides, with no conversion: true stays a boolean, 2 becomes an
            // integer, while 2.0, texts, null and nested values are refused. The first bad entry
            // refuses the whole set, so no partial change gets out.
            if (entry.is_boolean()) {
                props[key] = entry.get<bool>();
            } else if (entry.is_number_integer() && FitsInt64(entry)) {
                props[key] = entry.get<std::int64_t>();
            } else {
                Refuse("bad_props", "property \"" + key + "\" must be a boolean or an integer");
            }
        }
        return props;
    }

    // Both bounds are inclusive. The type and the 64-bit fit are settled before the value is read,
    // so the comparison works on the number the client really sent.
    static std::int64_t Integer(const json& value, const char* name, std::int64_t low,
                                std::int64_t high) {
        if (!value.is_number_integer() || !FitsInt64(value)) {
            Refuse("bad_args", std::string("\"") + name + "\" must be an integer");
        }
        const auto number = value.get<std::int64_t>();
        if (number < low || number > high) {
            Refuse("bad_args", std::string("\"") + name + "\" is out of range");
        }
        return number;
    }

    // The parser stores integers without a minus sign as unsigned, so they can exceed the signed
    // range: 9223372036854775807 fits, 9223372036854775808 does not, and reading the latter as
    // signed would turn it negative. Call it only on a value known to be an integer.
    static bool FitsInt64(const json& value) {
        return !value.is_number_unsigned() ||
               value.get<std::uint64_t>() <=
                   static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    }

    // Integers are accepted too: 2 is read as 2.0.
    static double Number(const json& value, const char* what) {
        if (!value.is_number()) {
            Refuse("bad_args", std::string(what) + " must be a number");
        }
        return value.get<double>();
    }

  private:
    const json& object_;
    const RoomSettings& limits_;
};

RpcArgument Argument(const json& arg) {
    // The order matters: indexing a const JSON object by a key it lacks is undefined, so both keys
    // are confirmed before either is read.
    if (!arg.is_object() || !arg.contains("t") || !arg.contains("v") || !arg["t"].is_string()) {
        Refuse("bad_args", "an argument is {\"t\":TYPE,\"v\":VALUE}");
    }
    const auto& type = arg["t"].get_ref<const std::string&>();
    const json& value = arg["v"];
    // The tag, not the look of the number, picks the alternative. {"t":"f","v":3} becomes the
    // double 3.0, while {"t":"i","v":3.0} is refused because the parser made it a float.
    if (type == "s" && value.is_string()) {
        return value.get<std::string>();
    }
    if (type == "i" && value.is_number_integer() && Reader::FitsInt64(value)) {
        return value.get<std::int64_t>();
    }
    if (type == "f" && value.is_number()) {
        return value.get<double>();
    }
    if (type == "v2" && value.is_array() && value.size() == 2) {
        return Vector2{Reader::Number(value[0], "a vector's x"),
                       Reader::Number(value[1], "a vector's y")};
    }
    // Reached for a known tag with an unfitting value and also for an unknown tag. Refuse does not
    // return, so no value is needed after it.
    Refuse("bad_args", "an argument of type \"" + type + "\" has a value of another type");
}

ClientType TypeNamed(const std::string& name) {
    // Built on the first call and constant afterwards; the language makes that first
    // initialization thread-safe. A new ClientType needs a name here as well as a case in
    // ReadFields.
    static const std::map<std::string, ClientType, std::less<>> kTypes = {
        {"hello", ClientType::Hello},
        {"nick", ClientType::Nick},
        {"join_random", ClientType::JoinRandom},
        {"create", ClientType::Create},
        {"leave", ClientType::Leave},
        {"room_props", ClientType::RoomProps},
        {"player_props", ClientType::PlayerProps},
        {"rpc", ClientType::Rpc},
        {"instantiate", ClientType::Instantiate},
        {"ack", ClientType::Ack},
    };
    const auto found = kTypes.find(name);
    if (found == kTypes.end()) {
        // At most 64 bytes of the unknown name are echoed, which bounds the reply. The cut may
        // fall inside a multi-byte character; Dump then writes a replacement character instead of
        // throwing.
        Refuse("unknown_type", "no message type \"" + name.substr(0, 64) + "\"");
    }
    return found->second;
}

// Expects type and ack to be set already. Fields that do not belong to the type are neither read
// nor refused, so they keep their defaults.
void ReadFields(const Reader& reader, const RoomSettings& limits, ClientMessage& message) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    switch (message.type) {
        case ClientType::Hello: {
            // A missing, negative or non-integer "v" is refused as bad_args; any other number but
            // 1, such as 0 or 2, gets the code "version".
            if (reader.RequiredInteger("v", 0, kMax) != 1) {
                Refuse("version", "this server speaks version 1");
            }
            message.nick = reader.Name("nick", true);
            // Leaving the session out is allowed, but one that is given must be a text that is not
            // empty.
            if (reader.Find("session")) {
                message.session = reader.Name("session");
            }
            break;
        }
        case ClientType::Nick:
            message.nick = reader.Name("nick", true);
            break;
        case ClientType::JoinRandom:
            // The limit is checked on the 64-bit value before the narrowing cast, so an oversized
            // number is refused rather than cut down. An absent field gives 0, which asks for any
            // size.
            message.maxPlayers = static_cast<int>(
                reader.OptionalInteger("max_players", 0, limits.maxPlayers).value_or(0));
            break;
        case ClientType::Create:
            message.room = reader.Name("room");
            message.maxPlayers =
                static_cast<int>(reader.RequiredInteger("max_players", 1, limits.maxPlayers));
            break;
        case ClientType::Leave:
            break;
        case ClientType::RoomProps:
        case ClientType::PlayerProps:
            message.props = reader.Props();
            break;
        case ClientType::Rpc: {
            message.method = reader.Name("method");
            const json* target = reader.Find("target");
            // Comparing a JSON value of another type with a text is simply false, so a number or
            // null here ends in the refusal below.
            if (target && *target == "all") {
                message.target = RpcTarget::All;
            } else if (target && *target == "others") {
                message.target = RpcTarget::Others;
            } else {
                Refuse("bad_args", "\"target\" must be \"all\" or \"others\"");
            }
            // A call without "args" is valid and keeps the empty list.
            const json* args = reader.Find("args");
            if (args && !args->is_array()) {
                Refuse("bad_args", "\"args\" must be a list");
            }
            if (args) {
                for (const json& arg : *args) {
                    message.args.push_back(Argument(arg));
                }
            }
            break;
        }
        case ClientType::Instantiate: {
            message.templateName = reader.Name("template");
            const json* position = reader.Find("position");
            // The array must hold exactly three entries before it is indexed; each entry is then
            // checked to be a number.
            if (!position || !position->is_array() || position->size() != 3) {
                Refuse("bad_args", "\"position\" must be [x, y, z]");
            }
            for (std::size_t i = 0; i < 3; ++i) {
                message.position[i] = Reader::Number((*position)[i], "a position's coordinate");
            }
            break;
        }
        case ClientType::Ack:
            // DecodeClientMessage has already read and range-checked the number, since other
            // messages may carry one too; here only its presence is left to check.
            if (!message.ack) {
                Refuse("bad_args", "\"ack\" is required");
            }
            break;
    }
}

json PropsJson(const Properties& props) {
    // Started as an object explicitly: a default JSON value is null, so an empty set of properties
    // would otherwise go out as null instead of {}.
    json object = json::object();
    for (const auto& [key, value] : props) {
        // The visitor passes on the stored alternative, so true is written as true and not as 1.
        std::visit([&, &key = key](auto v) { object[key] = v; }, value);
    }
    return object;
}

json PlayerJson(const PlayerView& player) {
    return {{"actor", player.actor}, {"nick", player.nick}, {"props", PropsJson(player.props)}};
}

json ObjectJson(const RoomObject& object) {
    // The position is a std::array, which the library writes as a list [x, y, z], the same shape
    // that decoding accepts.
    return {{"id", object.id},
            {"owner", object.owner},
            {"template", object.templateName},
            {"position", object.position}};
}

json ArgumentJson(const RpcArgument& argument) {
    // One overload for each alternative of RpcArgument; a new alternative that none of them
    // accepts fails to compile. The tags mirror those read by Argument, so a decoded argument is
    // written back with the same tag.
    struct Visitor {
        json operator()(const std::string& text) const { return {{"t", "s"}, {"v", text}}; }
        json operator()(std::int64_t number) const { return {{"t", "i"}, {"v", number}}; }
        json operator()(double number) const { return {{"t", "f"}, {"v", number}}; }
        json operator()(const Vector2& vector) const {
            // A braced list becomes an object only if each entry is a pair starting with a text.
            // The inner pair holds two doubles, so it becomes the list [x, y].
            return {{"t", "v2"}, {"v", {vector.x, vector.y}}};
        }
    };
    return std::visit(Visitor{}, argument);
}

// Texts from clients are checked UTF-8 by the parser; replacing keeps the writer total anyway.
std::string Dump(const json& body) {
    // The -1 gives compact output on one line, and false leaves non-ASCII characters as UTF-8
    // rather than escaping them.
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::variant<ClientMessage, ProtocolError> DecodeClientMessage(std::string_view text,
                                                               const RoomSettings& limits) {
    // With exceptions off, a syntax error yields a discarded value. It must be tested before any
    // lookup.
    const json object = json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return ProtocolError{"bad_json", "a message is one JSON object", std::nullopt};
    }
    // Declared outside the try block so that the handler can still read the seq from the
    // half-filled message.
    ClientMessage message;
    try {
        const Reader reader(object, limits);
        constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
        // The seq is read first so that any later refusal names the message it refuses.
        message.seq = reader.OptionalInteger("seq", 1, kMax);
        // Zero is allowed here, unlike for seq, which starts at 1.
        message.ack = reader.OptionalInteger("ack", 0, kMax);
        const json* type = reader.Find("type");
        if (!type || !type->is_string()) {
            Refuse("bad_args", "\"type\" must be a text");
        }
        message.type = TypeNamed(type->get<std::string>());
        ReadFields(reader, limits, message);
    } catch (Refusal& refusal) {
        // If the seq itself was the fault, it was never stored, so the error goes out without one.
        refusal.error.seq = message.seq;
        return refusal.error;
    }
    return message;
}

namespace encode {

// Has an "ack" of its own, a key WithSequence also writes, so putting this body through it would
// give the key twice. The same holds for Ack below.
std::string Welcome(const std::string& session, bool resumed, std::int64_t ack, int actor) {
    return Dump({{"type", "welcome"},
                 {"session", session},
                 {"resumed", resumed},
                 {"ack", ack},
                 {"actor", actor}});
}

std::string Joined(const RoomView& room) {
    // Explicit arrays, so a room without players or objects shows [] and not null.
    json players = json::array();
    for (const PlayerView& player : room.players) {
        players.push_back(PlayerJson(player));
    }
    json objects = json::array();
    for (const RoomObject& object : room.objects) {
        objects.push_back(ObjectJson(object));
    }
    return Dump({{"type", "joined"},
                 {"room",
                  {{"name", room.name},
                   {"max_players", room.maxPlayers},
                   {"props", PropsJson(room.props)}}},
                 {"actor", room.actor},
                 {"master", room.master},
                 {"players", std::move(players)},
                 {"objects", std::move(objects)}});
}

std::string JoinFailed(std::string_view op, std::string_view reason) {
    return Dump({{"type", "join_failed"}, {"op", op}, {"reason", reason}});
}

std::string PlayerEntered(const PlayerView& player) {
    return Dump({{"type", "player_entered"}, {"player", PlayerJson(player)}});
}

std::string PlayerLeft(int actor) {
    return Dump({{"type", "player_left"}, {"actor", actor}});
}

std::string PlayerNick(int actor, const std::string& nick) {
    return Dump({{"type", "player_nick"}, {"actor", actor}, {"nick", nick}});
}

std::string Master(int actor) {
    return Dump({{"type", "master"}, {"actor", actor}});
}

std::string RoomProps(int by, const Properties& changed) {
    return Dump({{"type", "room_props"}, {"by", by}, {"props", PropsJson(changed)}});
}

std::string PlayerProps(int actor, const Properties& changed) {
    return Dump({{"type", "player_props"}, {"actor", actor}, {"props", PropsJson(changed)}});
}

std::string Rpc(int from, const ClientMessage& call) {
    json args = json::array();
    for (const RpcArgument& argument : call.args) {
        args.push_back(ArgumentJson(argument));
    }
    return Dump({{"type", "rpc"},
                 {"from", from},
                 {"method", call.method},
                 {"target", call.target == RpcTarget::All ? "all" : "others"},
                 {"args", std::move(args)}});
}

std::string Instantiated(const RoomObject& object) {
    return Dump({{"type", "instantiated"}, {"object", ObjectJson(object)}});
}

std::string Left(std::string_view reason) {
    return Dump({{"type", "left"}, {"reason", reason}});
}

std::string Error(const ProtocolError& error) {
    json body = {{"type", "error"}, {"code", error.code}, {"message", error.message}};
    if (error.seq) {
        // The refused message's number goes under "refused" because WithSequence uses "seq" for
        // the number of the frame that carries the error. Without a number the key is left out.
        body["refused"] = *error.seq;
    }
    return Dump(body);
}

std::string Ack(std::int64_t ack) {
    return Dump({{"type", "ack"}, {"ack", ack}});
}

}  // namespace encode

std::string WithSequence(std::string_view body, std::int64_t seq, std::int64_t ack) {
    // Works on the text so that a shared body need not be parsed or copied as JSON for each
    // receiver. With seq 7 and ack 4, {"type":"player_left","actor":3} becomes
    // {"seq":7,"ack":4,"type":"player_left","actor":3}.
    std::string frame = "{\"seq\":" + std::to_string(seq) + ",\"ack\":" + std::to_string(ack);
    // A body is never empty ({"type":...}): its opening brace gives way to the fields above.
    frame += ',';
    // Drops the body's first byte unseen, so that byte must be the brace. A body of {} would leave
    // a comma before the closing brace, which is not valid JSON.
    frame.append(body.substr(1));
    return frame;
}

}  // namespace fairo::server
