// The room service against a plain relay, in one run on loopback: 100 rooms of 10 clients
// each, on fairo-server's /rooms and on a Beast WebSocket server that relays every message to
// the other members with no room logic (the baseline).
//   (a) the board's rate: one sender per room at 120 calls a second, fanned out to 9; p50 and
//       p99 from send to delivery. Goal: the room service's p99 at most 2 times the baseline's.
//   (b) every member sends, at rising rates, until deliveries a second stop growing. Goal:
//       the room service's peak at least half the baseline's.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchServer.h"
#include "FanOut.h"
#include "RelayServer.h"

namespace {

using namespace fairo::bench;

constexpr int kRooms = 100;
constexpr int kMembers = 10;
constexpr int kClients = kRooms * kMembers;

}  // namespace

int main() {
    auto server = std::make_unique<BenchServer>("rooms-bench", kClients);
    const std::vector<std::string>& tokens = server->Tokens();
    const int networkThreads = server->Config().networkThreads;
    RelayServer relay(networkThreads);

    ClientThreads threads;
    Clients relayClients =
        Seat(threads.Io(), Protocol::Relay, {relay.Port()}, tokens, kRooms, kMembers);
    Clients roomClients =
        Seat(threads.Io(), Protocol::Rooms, {server->Port()}, tokens, kRooms, kMembers);
    const auto [baseline, rooms] =
        Compare(relayClients, "relay", roomClients, "room service", kMembers);
    Close(relayClients);
    Close(roomClients);
    server.reset();

    std::printf("\n%d rooms of %d clients on loopback, %d server threads each\n", kRooms, kMembers,
                networkThreads);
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
