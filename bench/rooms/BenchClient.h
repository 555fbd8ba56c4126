// One client of the rooms bench: a plain WebSocket connection to either the room service
// (speaking its numbered, acknowledged protocol) or the baseline relay. It sends calls that
// carry their send time and notes, for every call it receives, how long it took.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>

namespace fairo::bench {

enum class Protocol { Rooms, Relay };

class BenchClient {
  public:
    BenchClient(boost::asio::io_context& io, Protocol protocol);
    ~BenchClient();
    BenchClient(const BenchClient&) = delete;
    BenchClient& operator=(const BenchClient&) = delete;

    // Connects to 127.0.0.1:port at `target`; `ready` runs once the connection (and, for the
    // room service, its session) is open.
    void Open(std::uint16_t port, const std::string& target, const std::string& token,
              std::function<void()> ready);
    // Room service only: sends a request (a JSON object's members without braces, as
    // "\"type\":\"create\",\"room\":\"r1\",\"max_players\":10"); `joined` counts the answers.
    void Request(const std::string& members);
    // Sends one call to the others, stamped with the time of sending; its text argument is
    // padded to at least `argumentBytes`.
    void SendStamped(std::size_t argumentBytes = 0);
    // Room service only: one voice frame of `bytes` (at least 10) to the others, its frame
    // counter and the time of sending first, as the app's frames begin with their counter.
    void SendStampedVoice(std::size_t bytes);
    void Close();

    std::atomic<int> joined{0};
    std::atomic<int> refusals{0};  // join failures and errors
    std::atomic<std::uint64_t> delivered{0};
    // Latencies of received calls (and voice frames) in microseconds, noted while `recording` is
    // set.
    static std::atomic<bool> recording;
    std::vector<std::uint32_t> TakeLatencies();

  private:
    struct Connection;
    std::shared_ptr<Connection> connection_;
    std::mutex latencyMutex_;
    std::vector<std::uint32_t> latencies_;
    friend struct Connection;
};

}  // namespace fairo::bench
