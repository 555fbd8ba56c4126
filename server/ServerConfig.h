// Settings of a running event server; the command line fills them, tests set them directly.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "api/ApiSettings.h"
#include "chat/ChatSettings.h"
#include "rooms/RoomSettings.h"
#include "security/DevelopmentCertificate.h"

namespace fairo::server {

struct ServerConfig {
    std::filesystem::path dataDir;
    // Empty: the event data in SQLite in the data directory. A "postgresql://" address: in that
    // PostgreSQL database, which several instances may share.
    std::string database;
    // Empty: this instance alone holds its rooms and chat. A "redis://" address: the instances
    // that share it share their rooms and chat through it.
    std::string redis;
    std::string listenAddress = "127.0.0.1";
    std::uint16_t port = 8443;  // 0: any free port
    // None: the development certificate of the data directory, made on first start.
    std::optional<CertificateFiles> certificate;
    // Plain HTTP, allowed on a loopback address only.
    bool insecureHttp = false;
    int networkThreads = 2;
    // A request must arrive whole within the deadline; a keep-alive connection may idle for
    // the timeout between requests.
    std::chrono::milliseconds requestDeadline{std::chrono::seconds(30)};
    std::chrono::milliseconds idleTimeout{std::chrono::seconds(30)};
    // A new TLS connection must send its first bytes and finish its handshake within it.
    std::chrono::milliseconds handshakeDeadline{std::chrono::seconds(10)};
    // Open connections at most, in all and from one client address (sized for a venue whose
    // phones share one address).
    std::size_t maxConnections = 10'000;
    std::size_t maxConnectionsPerAddress = 4'000;
    // Proxies (such as nginx in front) whose X-Forwarded-For names the client and
    // X-Forwarded-Proto the scheme it used.
    std::vector<std::string> trustedProxies;
    ApiSettings api;
    // The realtime rooms at /rooms; they log where the API does.
    RoomSettings rooms;
    // The chat channels at /chat; their lines are kept in the API's database.
    ChatSettings chat;
};

}  // namespace fairo::server
