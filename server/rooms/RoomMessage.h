// The values the room protocol carries and one decoded client message. Plain data: the decoder
// fills it, the room reads it; neither side needs the JSON library to use it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fairo::server {

// Room and player properties: a key to a boolean or an integer.
using PropertyValue = std::variant<bool, std::int64_t>;
using Properties = std::map<std::string, PropertyValue>;

struct Vector2 {
    double x = 0;
    double y = 0;
};
// A typed argument of a remote call: text, integer, float or a 2D vector.
using RpcArgument = std::variant<std::string, std::int64_t, double, Vector2>;

enum class RpcTarget { All, Others };

using Position = std::array<double, 3>;

enum class ClientType {
    Hello,
    Nick,
    JoinRandom,
    Create,
    Leave,
    RoomProps,
    PlayerProps,
    Rpc,
    Instantiate,
    Ack,
};

// Only the fields of its type are set.
struct ClientMessage {
    ClientType type = ClientType::Ack;
    std::optional<std::int64_t> seq;
    std::optional<std::int64_t> ack;
    std::string nick;                    // hello, nick
    std::optional<std::string> session;  // hello
    std::string room;                    // create
    int maxPlayers = 0;                  // join_random (0: any), create
    Properties props;                    // room_props, player_props
    std::string method;                  // rpc
    RpcTarget target = RpcTarget::All;   // rpc
    std::vector<RpcArgument> args;       // rpc
    std::string templateName;            // instantiate
    Position position{};                 // instantiate
};

// A refused message: the code and text of the error the client gets.
struct ProtocolError {
    std::string code;
    std::string message;
    std::optional<std::int64_t> seq;
};

// What the room keeps of a player and of a network object, as the messages show them.
struct PlayerView {
    int actor = 0;
    std::string nick;
    Properties props;
};

struct RoomObject {
    std::int64_t id = 0;
    int owner = 0;
    std::string templateName;
    Position position{};
};

struct RoomView {
    std::string name;
    int maxPlayers = 0;
    Properties props;
    int actor = 0;
    int master = 0;
    std::vector<PlayerView> players;
    std::vector<RoomObject> objects;
};

}  // namespace fairo::server
