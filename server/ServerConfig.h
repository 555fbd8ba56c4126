// Settings of a running event server; the command line fills them, tests set them directly.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "api/ApiSettings.h"
#include "rooms/RoomSettings.h"
#include "security/DevelopmentCertificate.h"

namespace fairo::server {

struct ServerConfig {
    std::filesystem::path dataDir;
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
    ApiSettings api;
    // The realtime rooms at /rooms; they log where the API does.
    RoomSettings rooms;
};

}  // namespace fairo::server
