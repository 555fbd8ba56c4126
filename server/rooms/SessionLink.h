// The connection a session is attached to, as the session sees it. Both calls may come from
// any thread; the connection does the work on its own strand.
#pragma once

#include "rooms/RoomMember.h"  // Body

namespace fairo::server {

class SessionLink {
  public:
    virtual ~SessionLink() = default;
    // Frames wait in the session: write them.
    virtual void Wake() = 0;
    // End the connection with this WebSocket close code, after what is already due.
    virtual void Close(int code) = 0;
    // A voice frame of another player, written as soon as possible and never kept; dropped
    // when the connection has too many waiting.
    virtual void SendVoice(Body frame) = 0;
};

// Close codes of the room service beside the standard ones.
inline constexpr int kCloseTakenOver = 4001;
inline constexpr int kCloseTooSlow = 4002;
inline constexpr int kClosePolicy = 1008;
inline constexpr int kCloseTooBig = 1009;

}  // namespace fairo::server
