// Where the server's log lines go: one plain line per call, never a secret.
#pragma once

#include <functional>
#include <string>

namespace fairo::server {

using LogSink = std::function<void(const std::string&)>;

// Writes each line to standard error, whole lines even from several threads.
LogSink StandardErrorLog();

}  // namespace fairo::server
