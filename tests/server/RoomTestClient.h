// A WebSocket client of the rooms for the server tests, over TLS with the server's certificate.
// Speaks the JSON protocol as the app does: numbers what it sends and keeps it until the server
// acknowledges it, acknowledges what it reads, resumes after a cut with its session and ack and
// sends again what the server has not acknowledged. It notes every message that arrives out of
// numbering (a gap or a duplicate) as a fault. Reads on a thread of its own, so it answers
// pings while the test waits on other clients.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fairo::server::test {

using namespace std::chrono_literals;

class RoomTestClient {
  public:
    // Connects and upgrades with the token; fails the test when the upgrade is refused.
    RoomTestClient(std::uint16_t port, std::filesystem::path trust, std::string token);
    ~RoomTestClient();
    RoomTestClient(const RoomTestClient&) = delete;
    RoomTestClient& operator=(const RoomTestClient&) = delete;

    // The HTTP status an upgrade with this Authorization header (none when empty) gets.
    static int UpgradeStatus(std::uint16_t port, const std::filesystem::path& trust,
                             const std::string& authorization);

    // Sends hello (resuming the session it has, if any) and answers the welcome.
    nlohmann::json Hello(const std::string& nick);
    // Numbered with the current ack, as the app sends.
    void Send(nlohmann::json message);
    // Exactly these bytes as one text (or binary) frame.
    void SendRaw(std::string frame, bool binary = false);

    // The next message other than an ack; none when nothing comes in time. A voice frame reads
    // as {"type": "voice", "from": ACTOR, "payload": BYTES}.
    std::optional<nlohmann::json> Next(std::chrono::milliseconds wait = 20s);
    // The next message; the test fails unless it is of this type.
    nlohmann::json Expect(const std::string& type, std::chrono::milliseconds wait = 20s);
    // Skips messages until one of this type.
    nlohmann::json WaitFor(const std::string& type, std::chrono::milliseconds wait = 20s);
    // True when no message other than an ack arrives within `wait`.
    bool Quiet(std::chrono::milliseconds wait);

    // The server's close code once it has closed the connection (0: without a close frame);
    // none while it stays open.
    std::optional<int> WaitClosed(std::chrono::milliseconds wait = 20s);
    // Stops reading the socket (and so answering pings), as a stuck phone does, once the
    // message being read has arrived.
    void StopReading();
    // Shuts the socket down without a close frame.
    void Cut();
    // A new connection with the same token; Hello then resumes.
    void Reconnect();
    // The same, to another port: another instance of the event.
    void ReconnectTo(std::uint16_t port);
    // A clean WebSocket close.
    void Close();

    std::string Session() const;
    std::vector<std::string> Faults() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fairo::server::test
