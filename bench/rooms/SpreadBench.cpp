// Room fan-out spread over three instances against one instance, in one run on loopback: 100
// rooms of 10 clients, the shape of rooms_bench, once on one fairo-server and once on three
// that share their rooms through one Redis (a real redis-server), every room's clients spread
// over the three (client i on instance i % 3: each room's creator, so its owner, on one of
// them, two thirds of its members on the others, whose events cross Redis).
//   (a) the board's rate: one sender per room at 120 calls a second, fanned out to 9; p50 and
//       p99 from send to delivery, and the ratio of the p99s.
//   (b) every member sends, at rising rates, until deliveries a second stop growing; the ratio
//       of the peaks.
// And the CPU time of one board-rate window for each: this process (servers and clients) and
// redis-server. Everything shares this machine's cores and the one instance has as many
// network threads as the three together, so more machines play no part: the ratios weigh what
// spreading a room over instances costs (the hops through Redis, the owner's relaying) against
// what one instance's own limits cost it; `taskset -c 0,1` gives the picture of two cores.
// Each instance has a SQLite of its own holding the same participants and tokens: after the
// upgrade, rooms never touch the event data.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchServer.h"
#include "FanOut.h"
#include "RedisServer.h"

namespace {

using namespace fairo::bench;

constexpr int kRooms = 100;
constexpr int kMembers = 10;
constexpr int kClients = kRooms * kMembers;
constexpr int kInstances = 3;

double OwnCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// User and system time of another process, from /proc.
double CpuSecondsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis, from the third (state) on.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 14; ++i) fields >> field;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

struct Cpu {
    double own = 0;
    double redis = 0;
};

// The CPU time one board-rate window of `clients` takes.
Cpu CpuOfWindow(const Clients& clients, pid_t redis) {
    const Cpu before{OwnCpuSeconds(), CpuSecondsOf(redis)};
    Latency(clients, kMembers);
    return {OwnCpuSeconds() - before.own, CpuSecondsOf(redis) - before.redis};
}

}  // namespace

int main() {
    const fairo::server::test::RedisServer redis;
    const std::vector<std::string> tokens = NewTokens(kClients);
    const int threadsEach = fairo::server::ServerConfig{}.networkThreads;
    auto one = std::make_unique<BenchServer>("rooms-one", tokens, "", kInstances * threadsEach);
    std::vector<std::unique_ptr<BenchServer>> spread;
    std::vector<std::uint16_t> spreadPorts;
    for (int i = 0; i < kInstances; ++i) {
        spread.push_back(
            std::make_unique<BenchServer>("rooms-spread", tokens, redis.Url(), threadsEach));
        spreadPorts.push_back(spread.back()->Port());
    }

    ClientThreads threads;
    Clients oneClients =
        Seat(threads.Io(), Protocol::Rooms, {one->Port()}, tokens, kRooms, kMembers);
    Clients spreadClients =
        Seat(threads.Io(), Protocol::Rooms, spreadPorts, tokens, kRooms, kMembers);
    // Before the peaks, whose overload leaves a backlog behind.
    const Cpu oneCpu = CpuOfWindow(oneClients, redis.Pid());
    const Cpu spreadCpu = CpuOfWindow(spreadClients, redis.Pid());
    const auto [alone, apart] =
        Compare(oneClients, "one instance", spreadClients, "three instances", kMembers);
    Close(oneClients);
    Close(spreadClients);
    one.reset();
    spread.clear();

    std::printf(
        "\n%d rooms of %d clients on loopback; %d server threads on the one instance, %d "
        "on each of the three\n",
        kRooms, kMembers, kInstances * threadsEach, threadsEach);
    Print("one instance", alone);
    Print("three + Redis", apart);
    std::printf("(a) p99 three instances / one at 120 calls/s per room: %.2f\n",
                alone.p99Ms > 0 ? apart.p99Ms / alone.p99Ms : 0);
    std::printf("(b) peak deliveries three instances / one: %.2f\n",
                alone.peakDeliveries > 0 ? apart.peakDeliveries / alone.peakDeliveries : 0);
    std::printf(
        "CPU of a board-rate window: one instance %.2f s (Redis %.2f s), "
        "three %.2f s (Redis %.2f s)\n",
        oneCpu.own, oneCpu.redis, spreadCpu.own, spreadCpu.redis);
    return 0;
}
