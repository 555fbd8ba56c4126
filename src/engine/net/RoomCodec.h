// The room service's messages as JSON text: what a client sends, and what it reads back from
// the server. Every numbered message carries "seq" (its place in its direction) and "ack" (how
// far the sender has read the other direction); the resume after a dropped connection rests
// on both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/net/RoomData.h"

namespace engine {

// The server's answer to hello.
struct RoomWelcome {
    std::string session{};
    bool resumed = false;
    std::uint64_t ack = 0;  // the highest of our messages the server holds
    int actor = 0;          // 0 outside a room
};

struct RoomServerMessage {
    std::uint64_t seq = 0;  // 0: not numbered (welcome and ack)
    std::optional<std::uint64_t> ack;
    // Empty for a bare ack and for types this client does not know.
    std::variant<std::monostate, RoomWelcome, RoomEvent> body;
};

// The first message of every connection; a non-empty session asks to resume it.
std::string EncodeRoomHello(std::string_view nick, std::string_view session, std::uint64_t ack);
std::string EncodeRoomAck(std::uint64_t ack);
std::string EncodeRoomRequest(const RoomRequest& request, std::uint64_t seq, std::uint64_t ack);

// None when the text is not a well-formed server message (not JSON, fields missing or of the
// wrong type).
std::optional<RoomServerMessage> DecodeRoomServerMessage(std::string_view text);

}  // namespace engine
