// Open connections are capped in all and per client address, whatever they have become (a
// WebSocket in the rooms or the chat included); a connection that has not finished its TLS
// handshake in time is dropped; and running out of descriptors neither spins the listener nor
// stops it for good.
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ChatTestClient.h"
#include "RawConnection.h"
#include "RoomsFixture.h"
#include "ServerFixture.h"
#include "ServerProcess.h"
#include "support/TempDir.h"

namespace fairo::server::test {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kHealthy = "/admin/api/getTopScorers";  // 401 without an account

// Calls `probe` until it answers a status or `wait` passes; answers the last status.
template <class Probe>
int StatusWithin(std::chrono::seconds wait, Probe probe) {
    const auto deadline = SteadyClock::now() + wait;
    int status = 0;
    while (status == 0 && SteadyClock::now() < deadline) {
        status = probe();
    }
    return status;
}

// Timeouts longer than a connection is awaited below, so only a cap can close one in time.
void LongTimeouts(ServerConfig& config) {
    config.idleTimeout = 60s;
    config.requestDeadline = 60s;
    config.handshakeDeadline = 60s;
}

class ConnectionCapTest : public ServerFixture {
  protected:
    ConnectionCapTest() { LongTimeouts(config); }
};

TEST_F(ConnectionCapTest, AnAddressOverItsCapIsRefusedAndAnotherIsServed) {
    config.maxConnectionsPerAddress = 3;
    StartServer();
    std::vector<RawConnection> idle;
    for (int i = 0; i < 3; ++i) {
        idle.emplace_back(Port());
        ASSERT_TRUE(idle.back().Send("G"));  // a request begun, so the server holds it open
    }
    RawConnection refused(Port());
    EXPECT_TRUE(refused.WaitUntilClosed());
    EXPECT_EQ(ClientFrom("127.0.0.2").Get(kHealthy).status, 401);
    // Once a place is free the address is served again.
    idle.pop_back();
    EXPECT_EQ(StatusWithin(20s, [&] { return Client().Get(kHealthy).status; }), 401);
}

TEST_F(ConnectionCapTest, ATlsHandshakeHasItsOwnDeadline) {
    config.insecureHttp = false;
    config.handshakeDeadline = 1s;
    StartServer();
    // Silent from the start, and stalled after the first bytes of a ClientHello: both are
    // dropped by the handshake deadline, long before the request deadline or idle timeout.
    RawConnection silent(Port());
    RawConnection stalled(Port());
    ASSERT_TRUE(stalled.Send(std::string("\x16\x03\x01\x02\x00", 5)));
    EXPECT_TRUE(silent.WaitUntilClosed());
    EXPECT_TRUE(stalled.WaitUntilClosed());
    EXPECT_EQ(TestClient(Port(), DataDir() / "cert.pem").Get(kHealthy).status, 401);
}

class UpgradedConnectionCapTest : public RoomsFixture {
  protected:
    UpgradedConnectionCapTest() {
        LongTimeouts(config);
        config.maxConnectionsPerAddress = 2;
    }
};

TEST_F(UpgradedConnectionCapTest, RoomsAndChatConnectionsHoldTheirPlaces) {
    auto room = Greeted(NewPlayer("A"), "a");
    ChatTestClient chat(Port(), Certificate(), NewPlayer("B").token);
    // Both places of 127.0.0.1 are taken by the two WebSockets.
    RawConnection refused(Port());
    EXPECT_TRUE(refused.WaitUntilClosed());
    EXPECT_EQ(TestClient(Port(), Certificate(), "127.0.0.1", "127.0.0.2").Get(kHealthy).status,
              401);
    // A WebSocket that ends gives its place back.
    room.reset();
    EXPECT_EQ(
        StatusWithin(20s, [&] { return TestClient(Port(), Certificate()).Get(kHealthy).status; }),
        401);
}

// The count of log lines holding `text`, and the numbers that follow it on those lines.
struct LogCount {
    std::size_t lines = 0;
    long long sum = 0;
};

std::string LogText(const std::filesystem::path& log) {
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

LogCount CountInLog(const std::filesystem::path& log, const std::string& text) {
    std::ifstream in(log);
    LogCount count;
    for (std::string line; std::getline(in, line);) {
        if (const auto at = line.find(text); at != std::string::npos) {
            ++count.lines;
            count.sum += std::atoll(line.c_str() + at + text.size());
        }
    }
    return count;
}

// Waits (generously) until `done` holds.
template <class Condition>
bool Eventually(Condition done) {
    const auto deadline = SteadyClock::now() + 60s;
    while (!done()) {
        if (SteadyClock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

std::size_t OpenDescriptors(pid_t pid) {
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(fds),
                                                  std::filesystem::directory_iterator{}));
}

// The server runs as a child process, so only its descriptors are limited, not the test's.
TEST(OutOfDescriptorsTest, TheListenerBacksOffAndResumes) {
    const fairo::testing::TempDir dir;
    const auto log = dir.Path() / "server.log";
    ServerProcess server({"--data-dir", dir.Path().string(), "--insecure-http"}, log);
    TestClient existing(server.Port());
    ASSERT_EQ(existing.Get(kHealthy).status, 401);

    rlimit saved{};
    ASSERT_EQ(prlimit(server.Pid(), RLIMIT_NOFILE, nullptr, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = OpenDescriptors(server.Pid()) + 4;
    const auto started = SteadyClock::now();
    ASSERT_EQ(prlimit(server.Pid(), RLIMIT_NOFILE, &low, nullptr), 0);
    // Four are accepted; the rest wait in the listen queue while accepting fails.
    std::vector<RawConnection> held;
    for (int i = 0; i < 32; ++i) {
        held.emplace_back(server.Port());
    }
    const std::string failed = "accepting a connection failed";
    const std::string resumed = "accepting connections again after ";
    ASSERT_TRUE(Eventually([&] { return CountInLog(log, failed).lines > 0; })) << LogText(log);
    // Those already connected are served meanwhile.
    EXPECT_EQ(existing.Get(kHealthy).status, 401);
    std::this_thread::sleep_for(2s);  // out of descriptors a while longer

    held.clear();
    ASSERT_EQ(prlimit(server.Pid(), RLIMIT_NOFILE, &saved, nullptr), 0);
    EXPECT_EQ(StatusWithin(60s, [&] { return TestClient(server.Port()).Get(kHealthy).status; }),
              401)
        << LogText(log);
    // Every run of failures has its two lines, and the attempts in them are what waits of
    // 50 ms doubling to 1 s allow in the time that passed; spinning would make thousands.
    ASSERT_TRUE(Eventually(
        [&] { return CountInLog(log, resumed).lines == CountInLog(log, failed).lines; }));
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(SteadyClock::now() - started).count();
    const LogCount attempts = CountInLog(log, resumed);
    EXPECT_GE(attempts.sum, 1);
    EXPECT_LE(attempts.sum, 7 + seconds);
}

}  // namespace
}  // namespace fairo::server::test
