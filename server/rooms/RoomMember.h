// A player as a room sees it: somewhere to deliver the room's messages, in the room's order.
#pragma once

#include <memory>
#include <string>

#include "rooms/RoomMessage.h"

namespace fairo::server {

// A message body, shared by every receiver of one fan-out.
using Body = std::shared_ptr<const std::string>;

class RoomMember {
  public:
    virtual ~RoomMember() = default;
    virtual void Deliver(Body body) = 0;
    // A voice frame of another player: passed on while a connection is attached, never kept.
    virtual void DeliverVoice(Body frame) = 0;
    // The member's message was refused; nothing else changed.
    virtual void Refuse(const ProtocolError& error) = 0;
};

}  // namespace fairo::server
