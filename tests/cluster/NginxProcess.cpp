/*
 * Runs nginx as a forked child and polls its port over loopback until a connection succeeds. pid_
 * ties the parts together: it is positive only while there is a child to stop, and goes back to -1
 * once that child has been waited for.
 */
#include "NginxProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/FileText.h"

namespace fairo::cluster {

namespace {

constexpr const char* kNginx = "/usr/sbin/nginx";

bool Accepts(std::uint16_t port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        probe >= 0 &&
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (probe >= 0) {
        ::close(probe);
    }
    return connected;
}

}  // namespace

NginxProcess::NginxProcess(const std::filesystem::path& folder, const std::string& config,
                           std::uint16_t port)
    : folder_(folder) {
    const std::filesystem::path configFile = folder / "nginx.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // nginx reads it.
    std::ofstream(configFile) << config;
    // "-e": the log of the start itself, before the configuration names its own.
    std::vector<std::string> args = {kNginx,
                                     "-p",
                                     folder.string() + "/",
                                     "-c",
                                     configFile.string(),
                                     "-e",
                                     (folder / "error.log").string(),
                                     "-g",
                                     "daemon off;"};
    // These pointers lead into the strings of args, which must stay unchanged until execv.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const std::filesystem::path output = folder / "nginx.out";
    // With "daemon off;" nginx stays this very child, so pid_ is the process to watch and signal.
    pid_ = ::fork();
    if (pid_ == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Accepts(port)) {
        // With WNOHANG, waitpid gives 0 while nginx runs and its pid once it has ended, which also
        // reaps it; Stop must then be skipped. A failed fork counts as ended.
        const bool ended = pid_ < 0 || ::waitpid(pid_, nullptr, WNOHANG) == pid_;
        if (ended || std::chrono::steady_clock::now() > deadline) {
            // The destructor doesn't run when the constructor throws, so a child still running is
            // stopped here.
            if (!ended) {
                Stop();
            }
            pid_ = -1;
            throw std::runtime_error("nginx did not start: " + fairo::testing::FileText(output) +
                                     fairo::testing::FileText(folder / "error.log"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

NginxProcess::~NginxProcess() {
    if (pid_ > 0) {
        Stop();
    }
}

// Needs pid_ > 0: kill with -1 would signal every process this user may signal.
void NginxProcess::Stop() {
    // SIGTERM is nginx's fast shutdown: its workers go with it.
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace fairo::cluster
