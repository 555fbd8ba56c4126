// Counts events over a sliding window of time, for the chat's rates: a player's lines, a
// client's messages and its refusals. Not thread-safe: its owner guards it.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>

namespace fairo::server {

class SlidingWindow {
  public:
    using Clock = std::chrono::steady_clock;

    explicit SlidingWindow(std::chrono::milliseconds length) : length_(length) {}

    // The events recorded within the window before `now`.
    std::size_t Count(Clock::time_point now = Clock::now()) {
        while (!events_.empty() && now - events_.front() >= length_) {
            events_.pop_front();
        }
        return events_.size();
    }
    void Record(Clock::time_point now = Clock::now()) { events_.push_back(now); }

  private:
    std::chrono::milliseconds length_;
    std::deque<Clock::time_point> events_;
};

}  // namespace fairo::server
