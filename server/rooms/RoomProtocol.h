// The JSON of the room protocol: client messages decoded and checked against the limits, and
// the bodies of server messages encoded. A body is a JSON object without "seq" and "ack"; the
// connection adds them as it writes (WithSequence), so one body serves every receiver. The
// only place of the rooms that includes the JSON library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "rooms/RoomMessage.h"
#include "rooms/RoomSettings.h"

namespace fairo::server {

std::variant<ClientMessage, ProtocolError> DecodeClientMessage(std::string_view text,
                                                               const RoomSettings& limits);

namespace encode {

std::string Welcome(const std::string& session, bool resumed, std::int64_t ack, int actor);
std::string Joined(const RoomView& room);
std::string JoinFailed(std::string_view op, std::string_view reason);
std::string PlayerEntered(const PlayerView& player);
std::string PlayerLeft(int actor);
std::string PlayerNick(int actor, const std::string& nick);
std::string Master(int actor);
std::string RoomProps(int by, const Properties& changed);
std::string PlayerProps(int actor, const Properties& changed);
std::string Rpc(int from, const ClientMessage& call);
std::string Instantiated(const RoomObject& object);
std::string Left(std::string_view reason);
std::string Error(const ProtocolError& error);
std::string Ack(std::int64_t ack);

}  // namespace encode

// The frame of a numbered message: the body with "seq" and "ack" put in front.
std::string WithSequence(std::string_view body, std::int64_t seq, std::int64_t ack);

}  // namespace fairo::server
