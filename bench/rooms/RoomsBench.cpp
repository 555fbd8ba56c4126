// The room service against a plain relay, in one run on loopback: 100 rooms of 10 clients
// each, on fairo-server's /rooms and on a Beast WebSocket server that relays every message to
// the other members with no room logic (the baseline).
//   (a) the board's rate: one sender per room at 120 calls a second, fanned out to 9; p50 and
//       p99 from send to delivery. Goal: the room service's p99 at most 2 times the baseline's.
//   (b) every member sends, at rising rates, until deliveries a second stop growing. Goal:
//       the room service's peak at least half the baseline's.
#include <stdlib.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchClient.h"
#include "EventServer.h"
#include "RelayServer.h"
#include "db/Database.h"
#include "security/PasswordHasher.h"
#include "security/Tokens.h"
#include "store/Accounts.h"
#include "store/DataDirectory.h"
#include "store/Sessions.h"

namespace {

using namespace fairo::bench;
using Clock = std::chrono::steady_clock;

constexpr int kRooms = 100;
constexpr int kMembers = 10;
constexpr int kClients = kRooms * kMembers;
constexpr double kBoardRate = 120;
constexpr auto kLatencyWindow = std::chrono::seconds(5);
constexpr auto kLoadStep = std::chrono::seconds(3);

struct Figures {
    double p50Ms = 0;
    double p99Ms = 0;
    double peakDeliveries = 0;
    std::vector<std::pair<double, double>> steps;  // offered calls/s, deliveries/s
    int refusals = 0;
};

void WaitFor(const std::function<bool()>& done, const char* what) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (Clock::now() > deadline)
            throw std::runtime_error(std::string("the bench's clients did not get ") + what);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Sends from the given clients at `perSecond` each for `length`. The senders' schedules are
// spread evenly over one period, as independent rooms would be, rather than all sending in
// the same instant.
void Pace(const std::vector<BenchClient*>& senders, double perSecond, Clock::duration length) {
    const auto start = Clock::now();
    std::vector<std::int64_t> sent(senders.size(), 0);
    for (auto now = start; now - start < length; now = Clock::now()) {
        const double periods = std::chrono::duration<double>(now - start).count() * perSecond;
        for (std::size_t i = 0; i < senders.size(); ++i) {
            const double phase = static_cast<double>(i) / static_cast<double>(senders.size());
            for (const auto due = static_cast<std::int64_t>(periods + phase); sent[i] < due;
                 ++sent[i])
                senders[i]->SendStamped();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

std::uint64_t Delivered(const std::vector<std::unique_ptr<BenchClient>>& clients) {
    std::uint64_t total = 0;
    for (const auto& client : clients) total += client->delivered.load();
    return total;
}

using Clients = std::vector<std::unique_ptr<BenchClient>>;

// 100 rooms of 10 connected clients.
Clients Seat(boost::asio::io_context& io, Protocol protocol, std::uint16_t port,
             const std::vector<std::string>& tokens) {
    Clients clients;
    std::atomic<int> ready{0};
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<BenchClient>(io, protocol));
        const std::string target =
            protocol == Protocol::Rooms ? "/rooms" : "/relay/" + std::to_string(i / kMembers);
        clients.back()->Open(port, target, tokens[static_cast<std::size_t>(i)], [&] { ++ready; });
    }
    WaitFor([&] { return ready == kClients; }, "connected");
    if (protocol == Protocol::Rooms) {
        // One room after another, so that join-random (the fullest open room first) fills each.
        for (int room = 0; room < kRooms; ++room)
            for (int member = 0; member < kMembers; ++member) {
                BenchClient& client = *clients[static_cast<std::size_t>(room * kMembers + member)];
                client.Request(member == 0 ? "\"type\":\"create\",\"room\":\"bench " +
                                                 std::to_string(room) + "\",\"max_players\":10"
                                           : "\"type\":\"join_random\",\"max_players\":10");
                WaitFor([&] { return client.joined == 1 || client.refusals > 0; }, "into rooms");
            }
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return clients;
}

// (a): one sender per room at the board's rate; p50 and p99 in milliseconds.
std::pair<double, double> Latency(const Clients& clients) {
    std::vector<BenchClient*> senders;
    for (int room = 0; room < kRooms; ++room)
        senders.push_back(clients[static_cast<std::size_t>(room * kMembers)].get());
    Pace(senders, kBoardRate, std::chrono::seconds(1));  // warm-up
    BenchClient::recording = true;
    Pace(senders, kBoardRate, kLatencyWindow);
    BenchClient::recording = false;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::vector<std::uint32_t> latencies;
    for (const auto& client : clients) {
        auto own = client->TakeLatencies();
        latencies.insert(latencies.end(), own.begin(), own.end());
    }
    std::ranges::sort(latencies);
    if (latencies.empty())
        return {0, 0};
    return {latencies[latencies.size() / 2] / 1000.0,
            latencies[latencies.size() * 99 / 100] / 1000.0};
}

// (b): every member sends, at doubling rates, until deliveries a second stop growing.
void Peak(const Clients& clients, Figures& figures) {
    std::vector<BenchClient*> everyone;
    for (const auto& client : clients) everyone.push_back(client.get());
    for (double perClient = 10; perClient <= 640; perClient *= 2) {
        const std::uint64_t before = Delivered(clients);
        const auto start = Clock::now();
        Pace(everyone, perClient, kLoadStep);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double rate = static_cast<double>(Delivered(clients) - before) / seconds;
        figures.steps.emplace_back(perClient * kClients, rate);
        // Let the queues drain before the next step.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const bool grew = rate >= figures.peakDeliveries * 1.05;
        figures.peakDeliveries = std::max(figures.peakDeliveries, rate);
        if (!grew)
            break;
    }
    for (const auto& client : clients) figures.refusals += client->refusals;
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// Accounts with live tokens, written to the database directly: signing in a thousand times
// would measure password hashing.
std::vector<std::string> AddParticipants(const std::filesystem::path& dataDir) {
    using namespace fairo::server;
    const DataDirectory data(dataDir);
    Database db(data.DatabaseFile());
    const PasswordHasher passwords{PasswordCost{}};
    const std::string hash = passwords.Hash("bench");
    db.Run("INSERT INTO settings (key, value) VALUES ('event_start', '2000-01-01')");
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::vector<std::string> tokens;
    for (int i = 0; i < kClients; ++i) {
        std::string n = std::to_string(i);
        const std::int64_t id = Accounts::Add(db, "p" + n + "@fairo.test", "p" + n, hash);
        tokens.push_back(NewBearerToken());
        Sessions::Add(db, HashToken(tokens.back()), id, now, TokenPolicy{});
    }
    return tokens;
}

void Print(const char* name, const Figures& f) {
    std::printf("%-14s p50 %7.2f ms   p99 %7.2f ms   peak %10.0f deliveries/s   refusals %d\n",
                name, f.p50Ms, f.p99Ms, f.peakDeliveries, f.refusals);
    for (const auto& [offered, delivered] : f.steps)
        std::printf("%-14s   offered %8.0f calls/s -> %10.0f deliveries/s\n", "", offered,
                    delivered);
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rooms-bench-XXXXXX").string();
    const std::filesystem::path dataDir = mkdtemp(pattern.data());
    const std::vector<std::string> tokens = AddParticipants(dataDir);

    fairo::server::ServerConfig config;
    config.dataDir = dataDir;
    config.port = 0;
    config.insecureHttp = true;
    // One line per join and leave would be a thousand lines a run.
    config.api.log = [](const std::string&) {
    };
    auto server = std::make_unique<fairo::server::EventServer>(config);
    RelayServer relay(config.networkThreads);

    boost::asio::io_context io;
    auto work = boost::asio::make_work_guard(io);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&io] { io.run(); });

    // Both sets stay seated; the latency windows alternate between them, and each figure is
    // the median of three, so that a burst of other work on the machine does not decide.
    Clients relayClients = Seat(io, Protocol::Relay, relay.Port(), tokens);
    Clients roomClients = Seat(io, Protocol::Rooms, server->Port(), tokens);
    Figures baseline;
    Figures rooms;
    std::vector<double> relayP50, relayP99, roomP50, roomP99;
    for (int round = 0; round < 3; ++round) {
        const auto [r50, r99] = Latency(relayClients);
        relayP50.push_back(r50);
        relayP99.push_back(r99);
        const auto [s50, s99] = Latency(roomClients);
        roomP50.push_back(s50);
        roomP99.push_back(s99);
        std::printf("round %d: relay p50 %.2f p99 %.2f ms, room service p50 %.2f p99 %.2f ms\n",
                    round + 1, r50, r99, s50, s99);
    }
    baseline.p50Ms = Median(relayP50);
    baseline.p99Ms = Median(relayP99);
    rooms.p50Ms = Median(roomP50);
    rooms.p99Ms = Median(roomP99);
    Peak(relayClients, baseline);
    Peak(roomClients, rooms);
    for (const Clients* clients : {&relayClients, &roomClients})
        for (const auto& client : *clients) client->Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Clients leave their strands before the threads stop.
    relayClients.clear();
    roomClients.clear();

    work.reset();
    io.stop();
    for (auto& thread : threads) thread.join();
    server.reset();
    std::filesystem::remove_all(dataDir);

    std::printf("\n%d rooms of %d clients on loopback, %d server threads each\n", kRooms, kMembers,
                config.networkThreads);
    Print("relay", baseline);
    Print("room service", rooms);
    const double latencyRatio = baseline.p99Ms > 0 ? rooms.p99Ms / baseline.p99Ms : 0;
    const double peakRatio =
        baseline.peakDeliveries > 0 ? rooms.peakDeliveries / baseline.peakDeliveries : 0;
    std::printf("(a) p99 room service / relay at 120 calls/s per room: %.2f (goal: at most 2)\n",
                latencyRatio);
    std::printf("(b) peak deliveries room service / relay: %.2f (goal: at least 0.5)\n", peakRatio);
    return 0;
}
