#include "FanOut.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "BenchServer.h"

namespace fairo::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kBoardRate = 120;
constexpr auto kLatencyWindow = std::chrono::seconds(5);
constexpr auto kLoadStep = std::chrono::seconds(3);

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

std::uint64_t Delivered(const Clients& clients) {
    std::uint64_t total = 0;
    for (const auto& client : clients) total += client->delivered.load();
    return total;
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

}  // namespace

ClientThreads::ClientThreads() : work_(boost::asio::make_work_guard(io_)) {
    for (int i = 0; i < 4; ++i) threads_.emplace_back([this] { io_.run(); });
}

ClientThreads::~ClientThreads() {
    work_.reset();
    io_.stop();
    for (auto& thread : threads_) thread.join();
}

Clients Seat(boost::asio::io_context& io, Protocol protocol,
             const std::vector<std::uint16_t>& ports, const std::vector<std::string>& tokens,
             int rooms, int members) {
    const int count = rooms * members;
    Clients clients;
    std::atomic<int> ready{0};
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<BenchClient>(io, protocol));
        const std::string target =
            protocol == Protocol::Rooms ? "/rooms" : "/relay/" + std::to_string(i / members);
        clients.back()->Open(ports[static_cast<std::size_t>(i) % ports.size()], target,
                             tokens[static_cast<std::size_t>(i)], [&] { ++ready; });
    }
    WaitFor([&] { return ready == count; }, "connected");
    if (protocol == Protocol::Rooms) {
        int retries = 0;
        for (int room = 0; room < rooms; ++room)
            for (int member = 0; member < members; ++member) {
                BenchClient& client = *clients[static_cast<std::size_t>(room * members + member)];
                const std::string request =
                    member == 0
                        ? "\"type\":\"create\",\"room\":\"bench " + std::to_string(room) +
                              "\",\"max_players\":" + std::to_string(members)
                        : "\"type\":\"join_random\",\"max_players\":" + std::to_string(members);
                // Another instance sees a new room, or one that filled, once the owner's
                // directory in Redis is rewritten (within 100 ms): until then its join-random
                // finds nothing or a full room, and is tried again.
                for (int tries = 0; client.joined == 0; ++tries) {
                    if (tries == 50)
                        throw std::runtime_error("a bench client found no room to join");
                    if (tries > 0) {
                        ++retries;
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    }
                    const int refused = client.refusals;
                    client.Request(request);
                    WaitFor([&] { return client.joined == 1 || client.refusals > refused; },
                            "into rooms");
                }
                client.refusals = 0;
            }
        if (retries > 0)
            std::printf("%d join-random requests tried again while a directory caught up\n",
                        retries);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return clients;
}

std::pair<double, double> Latency(const Clients& clients, int members) {
    std::vector<BenchClient*> senders;
    for (std::size_t first = 0; first < clients.size(); first += static_cast<std::size_t>(members))
        senders.push_back(clients[first].get());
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

namespace {

// (b): the deliveries a second at each step and the peak, into `figures`.
void Peak(const Clients& clients, Figures& figures) {
    std::vector<BenchClient*> everyone;
    for (const auto& client : clients) everyone.push_back(client.get());
    for (double perClient = 10; perClient <= 640; perClient *= 2) {
        const std::uint64_t before = Delivered(clients);
        const auto start = Clock::now();
        Pace(everyone, perClient, kLoadStep);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double rate = static_cast<double>(Delivered(clients) - before) / seconds;
        figures.steps.emplace_back(perClient * static_cast<double>(clients.size()), rate);
        // Let the queues drain before the next step.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const bool grew = rate >= figures.peakDeliveries * 1.05;
        figures.peakDeliveries = std::max(figures.peakDeliveries, rate);
        if (!grew)
            break;
    }
    for (const auto& client : clients) figures.refusals += client->refusals;
}

}  // namespace

std::pair<Figures, Figures> Compare(const Clients& first, const char* firstName,
                                    const Clients& second, const char* secondName, int members) {
    Figures a;
    Figures b;
    std::vector<double> a50, a99, b50, b99;
    for (int round = 0; round < 3; ++round) {
        const auto [first50, first99] = Latency(first, members);
        a50.push_back(first50);
        a99.push_back(first99);
        const auto [second50, second99] = Latency(second, members);
        b50.push_back(second50);
        b99.push_back(second99);
        std::printf("round %d: %s p50 %.2f p99 %.2f ms, %s p50 %.2f p99 %.2f ms\n", round + 1,
                    firstName, first50, first99, secondName, second50, second99);
    }
    a.p50Ms = Median(a50);
    a.p99Ms = Median(a99);
    b.p50Ms = Median(b50);
    b.p99Ms = Median(b99);
    Peak(first, a);
    Peak(second, b);
    return {a, b};
}

void Close(Clients& clients) {
    for (const auto& client : clients) client->Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Clients leave their strands before the threads stop.
    clients.clear();
}

void Print(const char* name, const Figures& f) {
    std::printf("%-16s p50 %7.2f ms   p99 %7.2f ms   peak %10.0f deliveries/s   refusals %d\n",
                name, f.p50Ms, f.p99Ms, f.peakDeliveries, f.refusals);
    for (const auto& [offered, delivered] : f.steps)
        std::printf("%-16s   offered %8.0f calls/s -> %10.0f deliveries/s\n", "", offered,
                    delivered);
}

}  // namespace fairo::bench
