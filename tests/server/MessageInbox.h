// What a test client has received, for the test to wait on: the messages in the order they
// arrived and the close code once the server has closed the connection. Filled on the
// client's thread, read on the test's.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace fairo::server::test {

class MessageInbox {
  public:
    void Push(nlohmann::json message);
    // 0: the connection ended without a close frame.
    void Closed(int code);
    // A new connection: no close seen yet.
    void Reopen();

    // The next message; none when nothing comes in time.
    std::optional<nlohmann::json> Next(std::chrono::milliseconds wait);
    // The next message; the test fails unless it is of this type.
    nlohmann::json Expect(const std::string& type, std::chrono::milliseconds wait);
    // Skips messages until one of this type.
    nlohmann::json WaitFor(const std::string& type, std::chrono::milliseconds wait);
    // True when nothing arrives within `wait`.
    bool Quiet(std::chrono::milliseconds wait);
    std::optional<int> WaitClosed(std::chrono::milliseconds wait);

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<nlohmann::json> messages_;
    std::optional<int> closeCode_;
};

}  // namespace fairo::server::test
