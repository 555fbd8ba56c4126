// The score-submission load the server benches share: 64 keep-alive clients, each signed in to an
// account of its own, submit scores for a few seconds, each waiting for its answer.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fairo::server {
class Database;
}

namespace fairo::server::bench {

inline constexpr int kClients = 64;
inline constexpr auto kDuration = std::chrono::seconds(4);

struct Outcome {
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    long failures = 0;
};

// A new keep-alive connection to the server under test.
using Connect = std::function<std::unique_ptr<httplib::Client>()>;
// To a loopback port over plain HTTP, or over HTTPS trusting `certificate`.
Connect PlainHttp(std::uint16_t port);
Connect Https(std::uint16_t port, const std::filesystem::path& certificate);

// Accounts p0@fairo.test ... (password "bench") for every client, with the hash of "bench".
void AddParticipants(Database& database);

// Signs every client in; answers their tokens and user ids.
std::vector<std::pair<std::string, std::string>> SignInParticipants(const Connect& connect);

Outcome SubmitScores(const std::vector<std::pair<std::string, std::string>>& participants,
                     const Connect& connect);

void Print(const char* name, const Outcome& outcome);

}  // namespace fairo::server::bench
