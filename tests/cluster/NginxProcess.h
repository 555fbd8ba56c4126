// nginx (the Debian program) run by a test in a folder of its own: its configuration, pid, logs
// and temporary files all in that folder, in the foreground, stopped when this goes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace fairo::cluster {

class NginxProcess {
  public:
    // Writes `config` to the folder's nginx.conf, starts nginx on it and waits until it accepts
    // connections on `port` (throws, with its error log, when it ends or takes over 60 s).
    NginxProcess(const std::filesystem::path& folder, const std::string& config,
                 std::uint16_t port);
    ~NginxProcess();
    NginxProcess(const NginxProcess&) = delete;
    NginxProcess& operator=(const NginxProcess&) = delete;

  private:
    void Stop();

    std::filesystem::path folder_;
    pid_t pid_ = -1;
};

}  // namespace fairo::cluster
