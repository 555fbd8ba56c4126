// The server settings the server benches share: plain HTTP on a free loopback port, no log.
#pragma once

#include <filesystem>

#include "ServerConfig.h"

namespace fairo::server {

inline ServerConfig BenchConfig(const std::filesystem::path& dataDir) {
    ServerConfig config;
    config.dataDir = dataDir;
    config.port = 0;
    config.insecureHttp = true;
    config.api.log = [](const std::string&) {
    };
    return config;
}

}  // namespace fairo::server
