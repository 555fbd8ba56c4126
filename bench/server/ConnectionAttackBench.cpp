// Connection attacks on the fairo-server binary (TLS, its defaults, run as a child process), each
// on loopback in one run: 20,000 idle connections from one address, under the default caps and
// with the caps raised above them (the server's memory per idle connection, a good request's
// latency from another address meanwhile against an idle server's, and how many the server
// refused); and the server's descriptor limit at 1,024 with one address holding them all
// (failing accept calls a second, the server's CPU, a good request's latency on a connection
// opened before, and how long a new connection waits to be served).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;
using namespace std::chrono_literals;

constexpr int kSamples = 20;
constexpr const char* kHealthy = "/admin/api/getTopScorers";

class Server {
  public:
    Server(const std::filesystem::path& dir, const std::vector<std::string>& options)
        : log_(dir / "server.log") {
        int out[2];
        if (::pipe(out) != 0) {
            throw std::runtime_error("pipe");
        }
        std::vector<std::string> args{FAIRO_SERVER_BINARY, "--data-dir", dir.string(), "--port",
                                      "0"};
        args.insert(args.end(), options.begin(), options.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            const int log = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        ::close(out[0]);
        port_ = static_cast<std::uint16_t>(std::stoi(line));
        certificate_ = (dir / "cert.pem").string();
    }
    ~Server() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }

    std::uint16_t Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    const std::string& Certificate() const { return certificate_; }
    const std::filesystem::path& Log() const { return log_; }

    // Kilobytes of memory the server holds.
    long ResidentKb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmRSS:")) {
                return std::stol(line.substr(6));
            }
        }
        return 0;
    }
    long Descriptors() const {
        const std::filesystem::path fds = "/proc/" + std::to_string(pid_) + "/fd";
        return std::distance(std::filesystem::directory_iterator(fds),
                             std::filesystem::directory_iterator{});
    }
    // Seconds of CPU the server has used.
    double CpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        text = text.substr(text.rfind(')') + 2);
        std::vector<std::string> fields;
        for (std::size_t at = 0; at < text.size();) {
            const auto space = text.find(' ', at);
            fields.push_back(text.substr(at, space - at));
            at = space == std::string::npos ? text.size() : space + 1;
        }
        // utime and stime are the 14th and 15th fields of the line, 12th and 13th here.
        return (std::stod(fields[11]) + std::stod(fields[12])) / sysconf(_SC_CLK_TCK);
    }

  private:
    std::filesystem::path log_;
    std::string certificate_;
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
};

std::unique_ptr<httplib::SSLClient> GoodClient(const Server& server) {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server.Port());
    client->set_ca_cert_path(server.Certificate());
    client->set_interface("127.0.0.2");
    client->set_keep_alive(true);
    client->set_connection_timeout(60, 0);
    client->set_read_timeout(60, 0);
    return client;
}

// Median milliseconds of a good request, each on a new connection (with its handshake), or on
// `kept` when given. Negative when a request got no answer.
double GoodRequestMillis(const Server& server, httplib::SSLClient* kept = nullptr) {
    std::vector<double> samples;
    for (int i = 0; i < kSamples; ++i) {
        auto fresh = kept ? nullptr : GoodClient(server);
        const auto started = SteadyClock::now();
        const auto reply = (kept ? kept : fresh.get())->Get(kHealthy);
        if (!reply) {
            return -1;
        }
        samples.push_back(Millis(SteadyClock::now() - started).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Idle connections from 127.0.0.1 that send nothing, held by child processes of up to 10,000
// each (a process here may have 20,000 descriptors at most).
class IdleFlood {
  public:
    IdleFlood(std::uint16_t port, int count) {
        constexpr int kPerProcess = 10'000;
        for (int left = count; left > 0; left -= kPerProcess) {
            Holder holder;
            int ask[2];
            int answer[2];
            if (::pipe(ask) != 0 || ::pipe(answer) != 0) {
                throw std::runtime_error("pipe");
            }
            holder.pid = ::fork();
            if (holder.pid == 0) {
                ::close(ask[1]);
                ::close(answer[0]);
                // The other holders' pipes must end when the parent closes them.
                for (const Holder& other : holders_) {
                    ::close(other.ask);
                    ::close(other.answer);
                }
                Hold(port, std::min(left, kPerProcess), ask[0], answer[1]);
                ::_exit(0);
            }
            ::close(ask[0]);
            ::close(answer[1]);
            holder.ask = ask[1];
            holder.answer = answer[0];
            failed_ += Read(holder.answer);
            holders_.push_back(holder);
        }
    }
    ~IdleFlood() {
        for (const Holder& holder : holders_) {
            ::close(holder.ask);
            ::close(holder.answer);
            ::waitpid(holder.pid, nullptr, 0);
        }
    }
    int Failed() const { return failed_; }
    // How many the server has closed.
    int Closed() const {
        int closed = 0;
        for (const Holder& holder : holders_) {
            const char c = 'c';
            if (::write(holder.ask, &c, 1) == 1) {
                closed += Read(holder.answer);
            }
        }
        return closed;
    }

  private:
    struct Holder {
        pid_t pid = -1;
        int ask = -1;
        int answer = -1;
    };

    static int Read(int fd) {
        int value = 0;
        return ::read(fd, &value, sizeof value) == sizeof value ? value : 0;
    }

    // In the child: connects, tells how many could not, then answers each question with how
    // many the server has closed, until the parent goes.
    static void Hold(std::uint16_t port, int count, int ask, int answer) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::vector<int> fds;
        int failed = 0;
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address)) {
                ::close(fd);
                ++failed;
                continue;
            }
            fds.push_back(fd);
        }
        (void)!::write(answer, &failed, sizeof failed);
        for (char c = 0; ::read(ask, &c, 1) == 1;) {
            int closed = 0;
            for (const int fd : fds) {
                pollfd watch{fd, POLLRDHUP, 0};
                closed += ::poll(&watch, 1, 0) == 1 && (watch.revents & (POLLRDHUP | POLLHUP)) != 0;
            }
            (void)!::write(answer, &closed, sizeof closed);
        }
    }

    std::vector<Holder> holders_;
    int failed_ = 0;
};

std::filesystem::path NewDataDir() {
    std::string pattern = (std::filesystem::current_path() / "attack-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

void IdleConnections(const char* what, const std::vector<std::string>& options) {
    constexpr int kIdle = 20'000;
    const auto dir = NewDataDir();
    {
        Server server(dir, options);
        const double idle = GoodRequestMillis(server);
        const long before = server.ResidentKb();
        const long descriptors = server.Descriptors();
        IdleFlood flood(server.Port(), kIdle);
        std::this_thread::sleep_for(3s);
        const int refused = flood.Closed();
        const long after = server.ResidentKb();
        const long held = server.Descriptors() - descriptors;
        const double attacked = GoodRequestMillis(server);
        std::printf(
            "%d idle connections from one address, %s: %ld held, %d refused, %d waiting or "
            "unconnected; server memory %ld -> %ld KB, %.2f KB per held connection; a good "
            "request (new connection) from another address %.1f ms against %.1f ms idle\n",
            kIdle, what, held, refused, kIdle - refused - static_cast<int>(held), before, after,
            held > 0 ? static_cast<double>(after - before) / static_cast<double>(held) : 0.0,
            attacked, idle);
    }
    std::filesystem::remove_all(dir);
}

// The attempts the server counted in its "accepting connections again" lines.
long FailedAccepts(const std::filesystem::path& log) {
    std::ifstream in(log);
    const std::string text = "accepting connections again after ";
    long sum = 0;
    for (std::string line; std::getline(in, line);) {
        if (const auto at = line.find(text); at != std::string::npos) {
            sum += std::atol(line.c_str() + at + text.size());
        }
    }
    return sum;
}

void OutOfDescriptors() {
    const auto dir = NewDataDir();
    {
        Server server(dir, {});
        auto kept = GoodClient(server);
        kept->Get(kHealthy);
        const double idle = GoodRequestMillis(server, kept.get());
        const rlimit low{1024, 1024};
        prlimit(server.Pid(), RLIMIT_NOFILE, &low, nullptr);
        const auto started = SteadyClock::now();
        double seconds = 0;
        double cpu = 0;
        double attacked = 0;
        double fresh = 0;
        {
            IdleFlood flood(server.Port(), 1'100);
            std::this_thread::sleep_for(1s);
            const double cpuBefore = server.CpuSeconds();
            std::this_thread::sleep_for(3s);
            cpu = (server.CpuSeconds() - cpuBefore) / 3 * 100;
            attacked = GoodRequestMillis(server, kept.get());
            // A new connection waits until descriptors free up: here when the server drops the
            // idle ones at the handshake deadline.
            const auto at = SteadyClock::now();
            auto late = GoodClient(server);
            fresh = late->Get(kHealthy) ? Millis(SteadyClock::now() - at).count() : -1;
            seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
        }
        std::this_thread::sleep_for(2s);
        std::printf(
            "descriptor limit 1,024, one address holding them: %.1f failing accept calls a "
            "second over %.1f s, server CPU %.1f %%; a good request on an open connection %.1f "
            "ms against %.1f ms before; a new connection served after %.0f ms\n",
            FailedAccepts(server.Log()) / seconds, seconds, cpu, attacked, idle, fresh);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // As many descriptors as allowed, for the server and the flood's processes.
    rlimit most{};
    getrlimit(RLIMIT_NOFILE, &most);
    most.rlim_cur = most.rlim_max;
    setrlimit(RLIMIT_NOFILE, &most);
    std::printf("descriptor limit: %lu\n", static_cast<unsigned long>(most.rlim_cur));
    signal(SIGPIPE, SIG_IGN);
    IdleConnections("default caps", {});
    IdleConnections("caps raised above them",
                    {"--max-connections", "50000", "--max-connections-per-address", "50000"});
    OutOfDescriptors();
    return 0;
}
