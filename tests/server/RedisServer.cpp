/*
 * Runs redis-server as a child process with a temporary folder of its own. The constructor makes
 * the folder and calls Launch() until a server answers, for at most five tries on freshly picked
 * ports. Launch() sets port_ and pid_ and puts pid_ back to -1 when its child has ended, so the
 * destructor can tell whether there is still a process to kill before it deletes the folder.
 */
#include "RedisServer.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "redis/RedisConnection.h"
#include "support/FileText.h"
#include "support/FreeLoopbackPort.h"

namespace fairo::server::test {

RedisServer::RedisServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fairo-redis-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so `pattern` holds the real folder name
    // afterwards.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    folder_ = pattern;
    // A free port can be taken by another program of a parallel test run before redis-server
    // binds it: then it tries another.
    for (int attempt = 1; !Launch(); ++attempt) {
        const std::string log = fairo::testing::FileText(folder_ / "redis.log");
        // A taken port is the one failure worth another try; a different one throws at once, and
        // so does the fifth attempt.
        if (attempt == 5 || log.find("Address already in use") == std::string::npos) {
            throw std::runtime_error("redis-server did not start: " + log);
        }
        // Otherwise the next attempt's check could find this attempt's message and retry after an
        // unrelated failure.
        std::filesystem::remove(folder_ / "redis.log");
    }
}

bool RedisServer::Launch() {
    port_ = fairo::testing::FreeLoopbackPort();
    std::vector<std::string> command = {"redis-server",
                                        "--port",
                                        std::to_string(port_),
                                        "--bind",
                                        "127.0.0.1",
                                        "--save",
                                        "",
                                        "--appendonly",
                                        "no",
                                        "--dir",
                                        folder_.string(),
                                        "--logfile",
                                        (folder_ / "redis.log").string()};
    // Made before the fork: the child of a process with threads may only exec.
    std::vector<char*> argv;
    // These pointers lead into the strings of `command`, which must stay unchanged until the exec.
    for (std::string& part : command) {
        argv.push_back(part.data());
    }
    argv.push_back(nullptr);
    pid_ = ::fork();
    // execvp returns only when it fails. _exit then ends the child without running the exit
    // handlers it copied from the parent, and the waitpid below notices.
    if (pid_ == 0) {
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid_ < 0) {
        throw std::runtime_error("cannot start redis-server");
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (true) {
        try {
            RedisConnection connection({"127.0.0.1", port_, 0}, false);
            if (connection.Command({"PING"}).text == "PONG") {
                return true;
            }
        } catch (const RedisError&) {
        }
        int status = 0;
        // WNOHANG answers 0 while the child still runs. Once it is reaped its number may be given
        // to another process, so pid_ is cleared to keep the destructor from killing a stranger.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

RedisServer::~RedisServer() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string RedisServer::Url() const {
    return "redis://127.0.0.1:" + std::to_string(port_);
}

}  // namespace fairo::server::test
