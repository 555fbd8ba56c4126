#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace fairo::server::test {

namespace {

// The argument array points into the strings of args, so args must be complete before the pointers
// are taken. All of it is built before the fork, leaving the child only to redirect and execute. A
// negative descriptor leaves that stream as inherited.
pid_t Spawn(const std::vector<std::string>& arguments, int stdoutFd, int stderrFd) {
    std::vector<std::string> args{FAIRO_SERVER_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (stdoutFd >= 0) {
            ::dup2(stdoutFd, STDOUT_FILENO);
        }
        if (stderrFd >= 0) {
            ::dup2(stderrFd, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by SIGKILL answers 128 + 9 = 137, and one whose binary could not be executed
    // answers 127.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& arguments,
                             const std::filesystem::path& log) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        throw std::runtime_error("pipe");
    }
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    std::vector<std::string> args = arguments;
    args.insert(args.end(), {"--port", "0"});
    // The parent closes its copy of the write end straight after this; otherwise the read below
    // would never see the end of the pipe when the child exits.
    pid_ = Spawn(args, pipeFds[1], logFd);
    ::close(pipeFds[1]);
    ::close(logFd);

    std::string line;
    pollfd ready{pipeFds[0], POLLIN, 0};
    // A read may bring only part of the line, so pieces are collected until the newline. The 60
    // seconds apply to each wait for more output.
    while (line.find('\n') == std::string::npos && ::poll(&ready, 1, 60'000) > 0) {
        char buffer[64];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    if (line.find('\n') == std::string::npos) {
        // The destructor does not run when a constructor throws, so the child has to be ended and
        // reaped here.
        Stop(SIGKILL);
        throw std::runtime_error("fairo-server did not report its port; see " + log.string());
    }
    port_ = static_cast<std::uint16_t>(std::stoi(line));
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        Stop(SIGKILL);
    }
}

int ServerProcess::Stop(int signal) {
    // Never kill(-1): that would signal every process of the user.
    if (pid_ <= 0) {
        throw std::logic_error("fairo-server has already stopped");
    }
    ::kill(pid_, signal);
    const int status = Wait(pid_);
    pid_ = -1;
    return status;
}

int RunServerBinary(const std::vector<std::string>& arguments) {
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int status = Wait(Spawn(arguments, devNull, devNull));
    ::close(devNull);
    return status;
}

}  // namespace fairo::server::test
