// An event served the way a larger event runs it, all on loopback and started by the test: a
// PostgreSQL and a Redis of its own, three fairo-server instances (the real binary, plain HTTP
// on loopback, trusting 127.0.0.1 as their proxy) on one database and one Redis with the same
// code and media keys, and nginx in front with the example configuration, serving TLS with a
// development certificate. The first instance seeds the demo data. Everything stops when this
// goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NginxProcess.h"
#include "PostgresServer.h"
#include "RedisServer.h"
#include "ServerProcess.h"
#include "support/TempDir.h"

namespace fairo::cluster {

class Cluster {
  public:
    static constexpr int kInstances = 3;

    // `durable`: PostgreSQL commits wait for the disk, as in production (benches).
    explicit Cluster(bool durable = false);
    ~Cluster();
    Cluster(const Cluster&) = delete;
    Cluster& operator=(const Cluster&) = delete;

    // nginx's HTTPS port, and the certificate its clients trust.
    std::uint16_t FrontPort() const { return frontPort_; }
    const std::filesystem::path& Certificate() const { return certificate_; }

    // Another HTTPS port of the front, the same as FrontPort except that its rooms and chat go
    // to this instance while it lives and to the others only once it is gone: a player put on
    // the instance of a test's choosing, who still reconnects through another.
    std::uint16_t PinnedPort(int index) const;
    // An instance's own plain HTTP port, for reaching it directly.
    std::uint16_t InstancePort(int index) const;
    // Ends the instance at once (SIGKILL), as a crash or a lost machine does.
    void Kill(int index);
    // What the instance logged so far: one line per request it answered.
    std::vector<std::string> InstanceLog(int index) const;
    std::filesystem::path InstanceLogFile(int index) const;
    const std::string& DatabaseUrl() const { return databaseUrl_; }

  private:
    std::filesystem::path InstanceFolder(int index) const;
    std::string FrontConfig() const;
    std::string WithPinnedServers(const std::string& config) const;

    fairo::testing::TempDir data_;
    fairo::testing::TempDir front_;
    fairo::server::test::PostgresServer postgres_;
    std::string databaseUrl_;
    fairo::server::test::RedisServer redis_;
    std::filesystem::path certificate_;
    std::filesystem::path key_;
    std::uint16_t frontPort_ = 0;
    std::vector<std::uint16_t> pinnedPorts_;
    std::vector<std::unique_ptr<fairo::server::test::ServerProcess>> instances_;
    std::unique_ptr<NginxProcess> nginx_;
};

}  // namespace fairo::cluster
