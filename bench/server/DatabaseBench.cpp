// What keeping the event data on PostgreSQL costs one instance: score submissions from 64
// keep-alive clients for a few seconds, each acknowledged only once its group commit is durable,
// against the same on SQLite, in one run on loopback. Both commit a batch of concurrent
// submissions at once; PostgreSQL adds a round trip per statement and its own commit path, so
// the ratio says what the shared store costs a single instance, not a speed-up.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchConfig.h"
#include "EventServer.h"
#include "PostgresServer.h"
#include "security/PasswordHasher.h"
#include "store/Accounts.h"
#include "store/DataDirectory.h"
#include "store/EventSchedule.h"
#include "support/TempDir.h"

namespace {

using namespace fairo::server;
using Millis = std::chrono::duration<double, std::milli>;

constexpr int kClients = 64;
constexpr auto kDuration = std::chrono::seconds(4);

struct Outcome {
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    long failures = 0;
};

std::string Text(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

std::unique_ptr<httplib::Client> Connect(std::uint16_t port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    return client;
}

// Submissions from every client at once on a server with `database` (empty: SQLite).
Outcome Measure(const std::string& database) {
    const fairo::testing::TempDir dataDir;
    {
        const DataDirectory data(dataDir.Path(), database);
        const auto db = data.Source().Open();
        const std::string hash = PasswordHasher(PasswordCost{}).Hash("bench");
        for (int i = 0; i < kClients; ++i) {
            const std::string n = std::to_string(i);
            Accounts::Add(*db, Text({"p", n, "@fairo.test"}), Text({"p", n}), hash);
        }
        EventSchedule::SetStart(*db, *EventSchedule::ParseDate("2000-01-01"));
    }
    ServerConfig config = BenchConfig(dataDir.Path());
    config.database = database;
    EventServer server(config);

    std::vector<std::pair<std::string, std::string>> participants;  // token, user id
    auto signIn = Connect(server.Port());
    for (int i = 0; i < kClients; ++i) {
        const auto reply =
            signIn->Post("/admin/api/login",
                         Text({"email=p", std::to_string(i), "%40fairo.test&password=bench"}),
                         "application/x-www-form-urlencoded");
        const auto body = nlohmann::json::parse(reply->body);
        participants.emplace_back(body["bearer_token"],
                                  std::to_string(body["data"]["id"].get<int>()));
    }

    std::atomic<long> failures = 0;
    std::vector<std::vector<double>> latencies(kClients);
    const auto end = std::chrono::steady_clock::now() + kDuration;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            const auto& [token, userId] = participants[static_cast<std::size_t>(i)];
            const httplib::Headers bearer{{"Authorization", Text({"Bearer ", token})}};
            auto client = Connect(server.Port());
            for (long score = 0; std::chrono::steady_clock::now() < end; ++score) {
                const auto start = std::chrono::steady_clock::now();
                const auto reply =
                    client->Post("/admin/api/leaderboard", bearer,
                                 Text({"user_id=", userId, "&games=", std::to_string(score % 6 + 1),
                                       "&scores=", std::to_string(score)}),
                                 "application/x-www-form-urlencoded");
                latencies[static_cast<std::size_t>(i)].push_back(
                    Millis(std::chrono::steady_clock::now() - start).count());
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
    const auto at = [&](double share) {
        return all.empty() ? 0.0 : all[static_cast<std::size_t>(share * (all.size() - 1))];
    };
    return {static_cast<double>(all.size()) / std::chrono::duration<double>(kDuration).count(),
            at(0.5), at(0.99), failures.load()};
}

void Print(const char* name, const Outcome& outcome) {
    std::printf("%-10s %8.0f submissions/s   p50 %6.2f ms   p99 %6.2f ms   failed %ld\n", name,
                outcome.perSecond, outcome.p50, outcome.p99, outcome.failures);
}

}  // namespace

int main() {
    const Outcome sqlite = Measure("");
    // Commits wait for the disk, as SQLite's do (synchronous=FULL).
    fairo::server::test::PostgresServer postgres(/*durable=*/true);
    const Outcome onPostgres = Measure(postgres.CreateDatabase());
    std::printf("%d clients, %lld s each, one instance\n", kClients,
                static_cast<long long>(kDuration.count()));
    Print("SQLite", sqlite);
    Print("PostgreSQL", onPostgres);
    std::printf("ratio PostgreSQL / SQLite: %.2f\n",
                sqlite.perSecond > 0 ? onPostgres.perSecond / sqlite.perSecond : 0.0);
    return sqlite.failures + onPostgres.failures == 0 ? 0 : 1;
}
