// The values a realtime room carries: properties, typed call arguments, players, network
// objects, and the requests a client sends and the events it receives. Plain values, so that
// they cross from the network thread to the main thread by copy.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A custom property of a room or a player.
using RoomProperty = std::variant<bool, int>;
using RoomProperties = std::map<std::string, RoomProperty>;

// One argument of a call: text, integer, float or a 2D vector.
using RoomArgument = std::variant<std::string, int, float, Vec2>;
using RoomArguments = std::vector<RoomArgument>;

// Who a call runs on: everyone in the room, or everyone but the caller.
enum class RoomCallTarget { All, Others };

struct RoomPlayerInfo {
    int actor = 0;
    std::string nick{};
    RoomProperties props{};
};

// An object made by template name, owned by the player who made it.
struct RoomObjectInfo {
    int id = 0;
    int owner = 0;
    std::string templateName{};
    Vec3 position{};
};

struct RoomInfo {
    std::string name{};
    int maxPlayers = 0;
    RoomProperties props{};
};

// What a client asks of the room service.
namespace room_request {
struct SetNick {
    std::string nick{};
};
struct JoinRandom {
    int maxPlayers = 0;
};
struct Create {
    std::string name{};
    int maxPlayers = 0;
};
struct Leave {};
struct SetRoomProps {
    RoomProperties props{};
};
struct SetPlayerProps {
    RoomProperties props{};
};
struct Call {
    std::string method{};
    RoomCallTarget target = RoomCallTarget::All;
    RoomArguments args{};
};
struct Instantiate {
    std::string templateName{};
    Vec3 position{};
};
}  // namespace room_request

using RoomRequest =
    std::variant<room_request::SetNick, room_request::JoinRandom, room_request::Create,
                 room_request::Leave, room_request::SetRoomProps, room_request::SetPlayerProps,
                 room_request::Call, room_request::Instantiate>;

// What the room service tells a client. A dropped connection that resumes raises none of these.
namespace room_event {
// A new session is open (not raised again when a dropped connection resumes).
struct Connected {};
// The whole room as it is on joining.
struct Joined {
    RoomInfo room{};
    std::string chat{};  // the room's private chat channel
    int actor = 0;
    int master = 0;
    std::vector<RoomPlayerInfo> players{};  // by actor number
    std::vector<RoomObjectInfo> objects{};
};
struct JoinFailed {
    std::string op{};  // "join_random" or "create"
    std::string reason{};
};
struct PlayerEntered {
    RoomPlayerInfo player{};
};
struct PlayerLeft {
    int actor = 0;
};
struct PlayerNick {
    int actor = 0;
    std::string nick{};
};
struct MasterChanged {
    int actor = 0;
};
struct RoomPropsChanged {
    int by = 0;
    RoomProperties props{};  // the changed keys
};
struct PlayerPropsChanged {
    int actor = 0;
    RoomProperties props{};  // the changed keys
};
struct Call {
    int from = 0;
    std::string method{};
    RoomCallTarget target = RoomCallTarget::All;
    RoomArguments args{};
};
struct Instantiated {
    RoomObjectInfo object{};
};
// The player is no longer in the room: "left", "seat lapsed", "closed", "taken over" ...
struct Left {
    std::string reason{};
};
// A request was refused; nothing else changed.
struct Error {
    std::string code{};
    std::string message{};
};
// The connection is gone for good and is not tried again.
struct Disconnected {
    std::string reason{};
};
}  // namespace room_event

using RoomEvent =
    std::variant<room_event::Connected, room_event::Joined, room_event::JoinFailed,
                 room_event::PlayerEntered, room_event::PlayerLeft, room_event::PlayerNick,
                 room_event::MasterChanged, room_event::RoomPropsChanged,
                 room_event::PlayerPropsChanged, room_event::Call, room_event::Instantiated,
                 room_event::Left, room_event::Error, room_event::Disconnected>;

}  // namespace engine
