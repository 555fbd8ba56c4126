// The fairo-server binary run as a child process, the way a script or an end-to-end test runs it:
// started with "--port 0", it prints the port it listens on once ready.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fairo::server::test {

class ServerProcess {
  public:
    // Runs the binary with these arguments plus "--port 0", waits for the port line; throws
    // when the process ends or prints nothing within 60 s. Its standard error goes to `log`.
    ServerProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t Port() const { return port_; }
    pid_t Pid() const { return pid_; }  // -1 once stopped
    // Sends the signal and answers the exit status (or 128 + the signal that ended it); once
    // only.
    int Stop(int signal);

  private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
};

// Runs the binary to completion and answers its exit status.
int RunServerBinary(const std::vector<std::string>& arguments);

}  // namespace fairo::server::test
