// How the instances of one event reach each other through Redis. Each instance has an inbox
// channel that only it reads, and every instance reads one shared channel. What an instance
// sends is numbered per receiver (and per instance on the shared channel), because Redis
// publish/subscribe delivers at most once and drops a subscriber that falls behind: a number
// missing on arrival is reported as a gap, so that whatever depends on that sender can start
// over. Each instance also beats a heartbeat into Redis every second; an instance whose beat
// is older than three seconds is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Log.h"
#include "redis/RedisConnection.h"

namespace fairo::server {

// A key or channel the instances share: every one begins with the same prefix.
inline std::string RedisKey(std::string_view name) {
    return "fairo:" + std::string(name);
}

class InstanceBus {
  public:
    struct Handlers {
        // A message another instance sent this one, in the order it sent them.
        std::function<void(const std::string& from, std::string_view payload)> message;
        // A message on the shared channel, from any instance but this one.
        std::function<void(const std::string& from, std::string_view payload)> shared;
        // Messages `from` sent this instance were lost on the way: what depends on them must
        // start over. (What is lost on the shared channel is only logged.)
        std::function<void(const std::string& from)> gap;
    };

    // Connects with a new random instance id; throws RedisError when Redis does not answer.
    InstanceBus(const RedisAddress& address, LogSink log);
    ~InstanceBus();
    InstanceBus(const InstanceBus&) = delete;
    InstanceBus& operator=(const InstanceBus&) = delete;

    // Subscribes, then beats the first heartbeat: no other instance knows this one before it
    // hears its inbox. Handlers run on the bus's threads, one message at a time; any of them
    // may be left empty.
    void Start(Handlers handlers);
    // Removes this instance's heartbeat at once, sends what is queued and stops the threads.
    void Stop();

    const std::string& Id() const;
    // Queued and published in order by the bus's writer thread; never blocks on Redis.
    void Send(const std::string& to, std::string_view payload);
    void Share(std::string_view payload);
    // A command on the bus's command connection, answered at once (several threads may call).
    // Throws RedisError when Redis is out of reach.
    RedisReply Command(const std::vector<std::string>& arguments);
    std::vector<RedisReply> Pipeline(const std::vector<std::vector<std::string>>& commands);
    // The instances whose heartbeat is current, this one included.
    std::vector<std::string> LiveInstances();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fairo::server
