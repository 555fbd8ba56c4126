// A real event server for a test: a temporary data directory, plain HTTP on a free loopback
// port, cheap password hashing, short timeouts and a clock the test can move.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EventServer.h"
#include "TestClient.h"
#include "db/Database.h"
#include "store/Accounts.h"
#include "support/TempDir.h"

namespace fairo::server::test {

struct Session {
    std::string token;
    std::string userId;
};

class ServerFixture : public ::testing::Test {
  protected:
    ServerFixture();
    ~ServerFixture() override;

    // Settings a test may change before StartServer(). The event data is in SQLite, or in a
    // fresh PostgreSQL database when the process runs its tests on PostgreSQL.
    ServerConfig config;

    // Puts the event data in a fresh PostgreSQL database even when the run is on SQLite, for
    // tests of several instances on one database; before StartServer().
    void UsePostgres();

    // A connection to the server's database, whichever engine holds it.
    std::unique_ptr<Database> OpenDatabase() const;

    void StartServer();
    void StopServer();
    std::uint16_t Port() const { return server_->Port(); }
    TestClient Client() const { return TestClient(Port()); }
    // A client connecting from another loopback address, such as "127.0.0.2".
    TestClient ClientFrom(const std::string& address) const {
        return TestClient(Port(), {}, "127.0.0.1", address);
    }

    // Runs `request` on `count` threads released together, each with a client of its own and
    // its index; answers the statuses in index order.
    std::vector<int> AtOnce(int count, const std::function<int(TestClient&, int)>& request) const;

    // Accounts are written to the database directly; the server need not be running.
    std::int64_t AddAccount(const std::string& email, const std::string& name,
                            const std::string& password, Role role = Role::Participant);
    // Signs in over HTTP; fails the test unless it succeeds.
    Session SignIn(const std::string& email, const std::string& password);

    void AdvanceClock(std::chrono::seconds by) { clockOffset_->fetch_add(by.count()); }
    // Lines the server logged so far, once there are at least `atLeast` of them (or after a
    // generous wait).
    std::vector<std::string> LogLines(std::size_t atLeast = 0) const;
    const std::filesystem::path& DataDir() const { return dataDir_.Path(); }
    // The messages the server has sent, one a line. Codes are delivered after the answer, so
    // the others wait (generously) for the outbox to hold `count` messages, and answer them or
    // the code of the `count`th.
    std::vector<std::string> Outbox() const;
    std::vector<std::string> AwaitOutbox(std::size_t count) const;
    std::string AwaitCode(std::size_t count) const;

  private:
    fairo::testing::TempDir dataDir_;
    std::shared_ptr<std::atomic<long long>> clockOffset_ =
        std::make_shared<std::atomic<long long>>(0);
    struct Log;
    std::shared_ptr<Log> log_;
    std::unique_ptr<EventServer> server_;
};

}  // namespace fairo::server::test
