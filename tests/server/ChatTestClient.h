// A WebSocket client of the chat for the server tests, over TLS with the server's certificate.
// Keeps what arrives for the test to read; reads on a thread of its own, so it answers pings
// while the test waits on other clients.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace fairo::server::test {

using namespace std::chrono_literals;

class ChatTestClient {
  public:
    // Connects, upgrades with the token and reads the welcome; fails the test when the upgrade
    // is refused.
    ChatTestClient(std::uint16_t port, const std::filesystem::path& trust,
                   const std::string& token);
    ~ChatTestClient();
    ChatTestClient(const ChatTestClient&) = delete;
    ChatTestClient& operator=(const ChatTestClient&) = delete;

    // The HTTP status an upgrade with this Authorization header (none when empty) gets.
    static int UpgradeStatus(std::uint16_t port, const std::filesystem::path& trust,
                             const std::string& authorization);

    const nlohmann::json& Welcome() const;
    void Send(const nlohmann::json& message);
    // Exactly these bytes as one text (or binary) frame.
    void SendRaw(std::string frame, bool binary = false);

    // Subscribes and answers the `subscribed` reply.
    nlohmann::json Subscribe(const std::string& channel);
    void Publish(const std::string& channel, const std::string& text);

    // The next message; none when nothing comes in time.
    std::optional<nlohmann::json> Next(std::chrono::milliseconds wait = 20s);
    // The next message; the test fails unless it is of this type.
    nlohmann::json Expect(const std::string& type, std::chrono::milliseconds wait = 20s);
    // True when nothing arrives within `wait`.
    bool Quiet(std::chrono::milliseconds wait);
    // The server's close code once it has closed the connection (0: without a close frame);
    // none while it stays open.
    std::optional<int> WaitClosed(std::chrono::milliseconds wait = 20s);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fairo::server::test
