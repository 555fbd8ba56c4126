// A correct sign-in while an address floods the server with wrong ones: its latency against an
// idle server's, in one run on loopback. The attack is 1,000 clients, from one address and then
// from four, each sending wrong sign-ins one after another, every one at an address of its own
// so that no throttle holds it back and only the hashing queue stands in its way. Queued per
// address and served in turn, the correct sign-in should wait for about one hash per attacking
// address, not for the attack's backlog.
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BenchConfig.h"
#include "EventServer.h"
#include "db/SqliteDatabase.h"
#include "security/PasswordHasher.h"
#include "store/Accounts.h"
#include "store/DataDirectory.h"

namespace {

using namespace fairo::server;
using Millis = std::chrono::duration<double, std::milli>;

constexpr int kAttackers = 1000;
constexpr int kSamples = 15;

std::unique_ptr<httplib::Client> Connect(std::uint16_t port, const std::string& from) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_interface(from);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_read_timeout(120, 0);
    return client;
}

// A sign-in form for the address LOCAL@fairo.test.
std::string Form(const std::string& local, const std::string& password) {
    std::string form = "email=";
    form += local;
    form += "%40fairo.test&password=";
    form += password;
    return form;
}

// Median milliseconds of correct sign-ins from an address no attacker uses.
double SignInMillis(std::uint16_t port, int* failures) {
    std::vector<double> samples;
    auto client = Connect(port, "127.0.0.9");
    for (int i = 0; i < kSamples; ++i) {
        const auto started = std::chrono::steady_clock::now();
        const auto reply = client->Post("/admin/api/login", Form("ana", "bench"),
                                        "application/x-www-form-urlencoded");
        samples.push_back(Millis(std::chrono::steady_clock::now() - started).count());
        if (!reply || reply->status != 200) {
            ++*failures;
        }
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

class Attack {
  public:
    Attack(std::uint16_t port, int addresses) {
        for (int i = 0; i < kAttackers; ++i) {
            threads_.emplace_back(
                [this, port, from = "127.0.0." + std::to_string(2 + i % addresses)] {
                    auto client = Connect(port, from);
                    std::map<int, long> mine;
                    while (!stop_) {
                        const std::string email = "guess" + std::to_string(next_++);
                        const auto reply = client->Post("/admin/api/login", Form(email, "guess"),
                                                        "application/x-www-form-urlencoded");
                        ++mine[reply ? reply->status : 0];
                    }
                    std::lock_guard lock(mutex_);
                    for (const auto& [status, count] : mine) {
                        statuses_[status] += count;
                    }
                });
        }
    }
    // Ends the attack; answers how many of its requests got each status (0: no reply).
    std::map<int, long> Stop() {
        stop_ = true;
        for (std::thread& thread : threads_) {
            thread.join();
        }
        threads_.clear();
        return statuses_;
    }
    ~Attack() { Stop(); }

  private:
    std::atomic<bool> stop_ = false;
    std::atomic<long> next_ = 0;
    std::mutex mutex_;
    std::map<int, long> statuses_;
    std::vector<std::thread> threads_;
};

}  // namespace

int main() {
    std::string pattern = (std::filesystem::current_path() / "signin-bench-XXXXXX").string();
    const std::filesystem::path dataDir = mkdtemp(pattern.data());
    {
        const DataDirectory data(dataDir);
        SqliteDatabase db(data.DatabaseFile());
        Accounts::Add(db, "ana@fairo.test", "Ana", PasswordHasher(PasswordCost{}).Hash("bench"));
        db.Run("INSERT INTO settings (key, value) VALUES ('event_start', '2000-01-01')");
    }
    const ServerConfig config = BenchConfig(dataDir);
    int failures = 0;
    {
        EventServer server(config);
        const double idle = SignInMillis(server.Port(), &failures);
        std::printf("correct sign-in, idle server: %.1f ms (median of %d)\n", idle, kSamples);
        for (const int addresses : {1, 4}) {
            Attack attack(server.Port(), addresses);
            // Let the attack fill the queues before measuring.
            std::this_thread::sleep_for(std::chrono::seconds(2));
            const double attacked = SignInMillis(server.Port(), &failures);
            const auto statuses = attack.Stop();
            std::printf(
                "with %d clients from %d address(es) sending wrong sign-ins: %.1f ms, "
                "%.1f times the idle latency; the attack's answers:",
                kAttackers, addresses, attacked, attacked / idle);
            for (const auto& [status, count] : statuses) {
                std::printf(" %ld x %d", count, status);
            }
            std::printf("\n");
        }
        server.Stop();
    }
    std::filesystem::remove_all(dataDir);
    std::printf("failed correct sign-ins: %d\n", failures);
    return failures == 0 ? 0 : 1;
}
