// A real redis-server for tests and benches, on a free loopback port with its folder in a
// temporary directory and nothing written to disk. Stopped and removed when it goes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace fairo::server::test {

class RedisServer {
  public:
    RedisServer();
    ~RedisServer();
    RedisServer(const RedisServer&) = delete;
    RedisServer& operator=(const RedisServer&) = delete;

    // Its "redis://" address.
    std::string Url() const;
    std::uint16_t Port() const { return port_; }
    pid_t Pid() const { return pid_; }

  private:
    // Starts redis-server on a free port and waits for its answer; false when it ended first
    // or did not answer in time.
    bool Launch();

    std::filesystem::path folder_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace fairo::server::test
