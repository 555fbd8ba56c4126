// A sliding window of events per key kept in Redis, so that the instances sharing it count one
// limit together: a player who talks through three instances gets the allowance once, not
// three times. Redis's own clock times the window, so the instances' clocks need not agree.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "redis/InstanceBus.h"

namespace fairo::server {

class SharedWindow {
  public:
    // `bus` must outlive the window.
    SharedWindow(InstanceBus& bus, std::string scope, std::size_t limit,
                 std::chrono::milliseconds window);

    // Counts an event of the key unless `limit` were counted within the window; one atomic
    // step in Redis. Throws RedisError when Redis is out of reach.
    bool Take(const std::string& key);

  private:
    InstanceBus& bus_;
    std::string scope_;
    std::size_t limit_;
    std::chrono::milliseconds window_;
};

}  // namespace fairo::server
