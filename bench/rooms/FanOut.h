// The measurements the rooms benches share, on rooms of seated bench clients (each room's
// clients next to each other, its first the sender): (a) one sender per room at the board's
// rate, p50 and p99 from send to delivery; (b) every member sending at rising rates until
// deliveries a second stop growing.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BenchClient.h"

namespace fairo::bench {

using Clients = std::vector<std::unique_ptr<BenchClient>>;

struct Figures {
    double p50Ms = 0;
    double p99Ms = 0;
    double peakDeliveries = 0;
    std::vector<std::pair<double, double>> steps;  // offered calls/s, deliveries/s
    int refusals = 0;
};

// The threads the bench clients run on; the clients must be closed (Close) before these stop.
class ClientThreads {
  public:
    ClientThreads();
    ~ClientThreads();
    ClientThreads(const ClientThreads&) = delete;
    ClientThreads& operator=(const ClientThreads&) = delete;
    boost::asio::io_context& Io() { return io_; }

  private:
    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    std::vector<std::thread> threads_;
};

// `rooms` rooms of `members` clients; client i connects to ports[i % ports.size()], so that
// with several ports each room has members on each. On the room service the first of each room
// creates it and the others join at random one after another, so that join-random (the fullest
// open room first) fills each.
Clients Seat(boost::asio::io_context& io, Protocol protocol,
             const std::vector<std::uint16_t>& ports, const std::vector<std::string>& tokens,
             int rooms, int members);

// (a) once: p50 and p99 in milliseconds.
std::pair<double, double> Latency(const Clients& clients, int members);

// (a) and (b) for two sets of seated rooms of `members`. The latency windows alternate between
// the sets, and each latency is the median of three rounds (each round printed), so that a
// burst of other work on the machine does not decide.
std::pair<Figures, Figures> Compare(const Clients& first, const char* firstName,
                                    const Clients& second, const char* secondName, int members);
// Closes the clients, lets the closes go out and drops them.
void Close(Clients& clients);

void Print(const char* name, const Figures& figures);

}  // namespace fairo::bench
