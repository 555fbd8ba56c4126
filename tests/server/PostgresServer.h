// A real PostgreSQL 15 for tests and benches: initdb and pg_ctl from /usr/lib/postgresql/15/bin
// in a temporary folder, listening on a free loopback port with its socket in that folder, run
// as the unprivileged user `nobody` through runuser when this process is root (PostgreSQL
// refuses root). Stopped and removed when it goes. Each CreateDatabase() is a fresh database
// copied from a template that holds the schema already.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fairo::server::test {

class PostgresServer {
  public:
    // `durable`: commits wait for the disk as in production (benches); tests go without.
    explicit PostgresServer(bool durable = false);
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // A new database with the event schema; answers its "postgresql://" address.
    std::string CreateDatabase();

  private:
    std::string Url(const std::string& database) const;
    // Runs a PostgreSQL program (as `nobody` when root); throws unless it succeeds.
    void RunTool(const std::string& tool, const std::vector<std::string>& arguments) const;

    std::filesystem::path folder_;
    std::uint16_t port_ = 0;
    std::atomic<int> databases_ = 0;
    bool started_ = false;
};

}  // namespace fairo::server::test
