// Voice frames on their way through a room: the frame a receiver gets (the speaker's actor
// number, put there by the server, before the speaker's bytes) and the short queue a
// connection holds for its socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "rooms/RoomMember.h"

namespace fairo::server {

// Four bytes of the actor number, most significant first, then the frame as the speaker sent
// it. Nobody can speak as another: the number is the server's.
inline std::string RelayedVoiceFrame(int actor, std::string_view payload) {
    const auto number = static_cast<std::uint32_t>(actor);
    std::string frame;
    frame.reserve(4 + payload.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        frame.push_back(static_cast<char>((number >> shift) & 0xff));
    }
    frame.append(payload);
    return frame;
}

// Holds at most `capacity` frames; a frame past it pushes the oldest out, so a receiver that
// falls behind hears the newest speech and never holds more than this.
class VoiceQueue {
  public:
    explicit VoiceQueue(std::size_t capacity) : capacity_(capacity) {}

    void Push(Body frame) {
        if (frames_.size() >= capacity_) {
            frames_.pop_front();
        }
        frames_.push_back(std::move(frame));
    }

    bool Pop(std::string& into) {
        if (frames_.empty()) {
            return false;
        }
        into = *frames_.front();
        frames_.pop_front();
        return true;
    }

  private:
    std::size_t capacity_;
    std::deque<Body> frames_;
};

}  // namespace fairo::server
