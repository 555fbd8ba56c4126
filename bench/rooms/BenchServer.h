// The fairo-server of a rooms bench: in a temporary data folder, on a free loopback port over
// plain HTTP, without its log (a line per join would be a thousand lines a run), with
// participants whose tokens are written to its database directly (signing in a thousand times
// would measure password hashing). Stopped and its folder removed when it goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EventServer.h"

namespace fairo::bench {

class BenchServer {
  public:
    BenchServer(const std::string& name, int participants);
    // With these participants' tokens, so that several servers accept the same clients; with
    // `redis`, one of the instances that share their rooms through it.
    BenchServer(const std::string& name, std::vector<std::string> tokens, const std::string& redis,
                int networkThreads);
    ~BenchServer();
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;

    std::uint16_t Port() const { return server_->Port(); }
    const server::ServerConfig& Config() const { return config_; }
    // One bearer token per participant.
    const std::vector<std::string>& Tokens() const { return tokens_; }

  private:
    std::filesystem::path dataDir_;
    std::vector<std::string> tokens_;
    server::ServerConfig config_;
    std::unique_ptr<server::EventServer> server_;
};

// New bearer tokens, one per participant.
std::vector<std::string> NewTokens(int participants);

// Waits for the bench's clients; throws after a minute.
void WaitFor(const std::function<bool()>& done, const char* what);

}  // namespace fairo::bench
