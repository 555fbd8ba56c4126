// The server's source of the current time; tests give one they can move.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace fairo::server {

using TimePoint = std::chrono::system_clock::time_point;
using Clock = std::function<TimePoint()>;

inline std::int64_t UnixSeconds(TimePoint time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

}  // namespace fairo::server
