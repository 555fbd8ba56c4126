/*
 * Loads a running server with concurrent score submissions and reduces the answers to a rate, two
 * latency percentiles and a failure count. The accounts have to be added before they can be signed
 * in, and the tokens and ids from signing in are what the submitting threads send. Connections
 * come from a factory: signing in calls it once, and each submitting thread calls it for a client
 * of its own. The threads share a failure counter but time their requests into separate vectors,
 * merged after the joins.
 */
#include "SubmissionLoad.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "db/Database.h"
#include "security/PasswordHasher.h"
#include "store/Accounts.h"

namespace fairo::server::bench {

namespace {

using Millis = std::chrono::duration<double, std::milli>;

std::string Text(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

// Takes the client over and hands it back. Without TCP_NODELAY, small requests could be held back
// by Nagle's algorithm and the delay would be measured as server latency.
std::unique_ptr<httplib::Client> KeptAlive(std::unique_ptr<httplib::Client> client) {
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    return client;
}

}  // namespace

Connect PlainHttp(std::uint16_t port) {
    return [port] {
        return KeptAlive(std::make_unique<httplib::Client>("127.0.0.1", port));
    };
}

Connect Https(std::uint16_t port, const std::filesystem::path& certificate) {
    // The path is captured by value, since the factory may be called after the caller's own path
    // is gone.
    return [port, certificate] {
        auto client =
            std::make_unique<httplib::Client>("https://127.0.0.1:" + std::to_string(port));
        client->set_ca_cert_path(certificate.c_str());
        client->enable_server_certificate_verification(true);
        return KeptAlive(std::move(client));
    };
}

void AddParticipants(Database& database) {
    // One hash serves all accounts because they share a password; hashing inside the loop would
    // only repeat slow work.
    const std::string hash = PasswordHasher(PasswordCost{}).Hash("bench");
    for (int i = 0; i < kClients; ++i) {
        const std::string n = std::to_string(i);
        Accounts::Add(database, Text({"p", n, "@fairo.test"}), Text({"p", n}), hash);
    }
}

std::vector<std::pair<std::string, std::string>> SignInParticipants(const Connect& connect) {
    std::vector<std::pair<std::string, std::string>> participants;
    // One connection signs everybody in, in turn, so entry i of the result belongs to account
    // p<i>.
    auto signIn = connect();
    for (int i = 0; i < kClients; ++i) {
        const auto reply =
            signIn->Post("/admin/api/login",
                         Text({"email=p", std::to_string(i), "%40fairo.test&password=bench"}),
                         "application/x-www-form-urlencoded");
        const auto body = nlohmann::json::parse(reply->body);
        participants.emplace_back(body["bearer_token"],
                                  std::to_string(body["data"]["id"].get<int>()));
    }
    return participants;
}

Outcome SubmitScores(const std::vector<std::pair<std::string, std::string>>& participants,
                     const Connect& connect) {
    std::atomic<long> failures = 0;
    // Sized before any thread starts, so the outer vector never moves and thread i can append to
    // its own element without a lock.
    std::vector<std::vector<double>> latencies(participants.size());
    const auto end = std::chrono::steady_clock::now() + kDuration;
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < participants.size(); ++i) {
        clients.emplace_back([&, i] {
            const auto& [token, userId] = participants[i];
            const httplib::Headers bearer{{"Authorization", Text({"Bearer ", token})}};
            auto client = connect();
            // The deadline is checked only before sending, so a request begun in time is still
            // waited for and counted.
            for (long score = 0; std::chrono::steady_clock::now() < end; ++score) {
                const auto start = std::chrono::steady_clock::now();
                const auto reply =
                    client->Post("/admin/api/leaderboard", bearer,
                                 Text({"user_id=", userId, "&games=", std::to_string(score % 6 + 1),
                                       "&scores=", std::to_string(score)}),
                                 "application/x-www-form-urlencoded");
                // Recorded before the reply is checked: failed requests count in the rate and the
                // percentiles too.
                latencies[i].push_back(Millis(std::chrono::steady_clock::now() - start).count());
                if (!reply || reply->status != 200) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    std::vector<double> all;
    for (const auto& some : latencies) {
        all.insert(all.end(), some.begin(), some.end());
    }
    std::sort(all.begin(), all.end());
    // Picks a sample without interpolating, rounding the index down: of 1,000 samples, 0.99 * 999
    // = 989.01 gives all[989].
    const auto at = [&](double share) {
        return all.empty() ? 0.0 : all[static_cast<std::size_t>(share * (all.size() - 1))];
    };
    return {static_cast<double>(all.size()) / std::chrono::duration<double>(kDuration).count(),
            at(0.5), at(0.99), failures.load()};
}

void Print(const char* name, const Outcome& outcome) {
    std::printf("%-28s %8.0f submissions/s   p50 %6.2f ms   p99 %6.2f ms   failed %ld\n", name,
                outcome.perSecond, outcome.p50, outcome.p99, outcome.failures);
}

}  // namespace fairo::server::bench
