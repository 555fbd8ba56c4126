#include "ServerFixture.h"

#include <sodium.h>

#include <barrier>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <regex>
#include <thread>

#include "TestPostgres.h"
#include "security/PasswordHasher.h"
#include "store/Accounts.h"
#include "store/DataDirectory.h"
#include "store/EventSchedule.h"

namespace fairo::server::test {

// Filled by the server's log callback and read by LogLines(), with the mutex guarding the lines.
// The callback holds a shared pointer to it, so it stays alive as long as either side needs it.
struct ServerFixture::Log {
    std::mutex mutex;
    std::condition_variable added;
    std::vector<std::string> lines;
};

namespace {

// The lowest cost libsodium accepts, which keeps tests with hundreds of sign-ins quick.
PasswordCost CheapCost() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

}  // namespace

ServerFixture::ServerFixture() : log_(std::make_shared<Log>()) {
    config.dataDir = dataDir_.Path();
    config.port = 0;
    config.insecureHttp = true;
    config.requestDeadline = std::chrono::seconds(2);
    config.idleTimeout = std::chrono::seconds(2);
    config.api.passwordCost = CheapCost();
    config.api.clock = [offset = clockOffset_] {
        return std::chrono::system_clock::now() + std::chrono::seconds(offset->load());
    };
    config.api.log = [log = log_](const std::string& line) {
        std::lock_guard lock(log->mutex);
        log->lines.push_back(line);
        log->added.notify_all();
    };

    if (TestsUsePostgres()) {
        config.database = TestPostgres().CreateDatabase();
    }
    // The event runs from today unless a test says otherwise.
    EventSchedule::SetStart(*OpenDatabase(),
                            EventSchedule::LocalDate(std::chrono::system_clock::now()));
}

void ServerFixture::UsePostgres() {
    if (config.database.empty()) {
        config.database = TestPostgres().CreateDatabase();
        EventSchedule::SetStart(*OpenDatabase(),
                                EventSchedule::LocalDate(std::chrono::system_clock::now()));
    }
}

std::unique_ptr<Database> ServerFixture::OpenDatabase() const {
    return DataDirectory(dataDir_.Path(), config.database).Source().Open();
}

ServerFixture::~ServerFixture() {
    // Ends the server before any member is destroyed, while its data directory and log still
    // exist.
    server_.reset();
}

void ServerFixture::StartServer() {
    // The new server is built before an earlier one is released, so a restart on the same data
    // needs StopServer() first.
    server_ = std::make_unique<EventServer>(config);
}

void ServerFixture::StopServer() {
    server_.reset();
}

std::int64_t ServerFixture::AddAccount(const std::string& email, const std::string& name,
                                       const std::string& password, Role role) {
    return Accounts::Add(*OpenDatabase(), email, name, PasswordHasher(CheapCost()).Hash(password),
                         role);
}

Session ServerFixture::SignIn(const std::string& email, const std::string& password) {
    const Reply reply = Client().Post("/admin/api/login", {{"email", email},
                                                           {"password", password},
                                                           {"device_name", "My Device"},
                                                           {"device_type", "Mobile"},
                                                           {"device_id", "xxxx"}});
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    // A failed sign-in is recorded but does not end the test, which goes on with an empty token
    // and user id.
    if (reply.status != 200) {
        return {};
    }
    return {reply.body["bearer_token"].get<std::string>(),
            std::to_string(reply.body["data"]["id"].get<std::int64_t>())};
}

// The barrier holds each thread until all of them have built their client. The results are sized
// beforehand and each thread writes only its own element, so they need no lock. Joining before the
// return keeps the captured references valid.
std::vector<int> ServerFixture::AtOnce(int count,
                                       const std::function<int(TestClient&, int)>& request) const {
    std::barrier start(count);
    std::vector<int> statuses(static_cast<std::size_t>(count));
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            TestClient client = Client();
            start.arrive_and_wait();
            statuses[static_cast<std::size_t>(i)] = request(client, i);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return statuses;
}

std::vector<std::string> ServerFixture::Outbox() const {
    // A file that does not exist yet reads as no messages.
    std::ifstream in(DataDir() / "outbox.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ServerFixture::AwaitOutbox(std::size_t count) const {
    // The steady clock keeps this limit apart from AdvanceClock(). When time runs out the result
    // may hold fewer than `count` lines, so callers have to check its size.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto lines = Outbox();
    while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        lines = Outbox();
    }
    return lines;
}

std::string ServerFixture::AwaitCode(std::size_t count) const {
    // `count` starts at 1. The lines are kept in a variable because the match points into their
    // text.
    const auto lines = AwaitOutbox(count);
    std::smatch match;
    if (lines.size() < count ||
        !std::regex_search(lines[count - 1], match, std::regex("code (\\S+)$"))) {
        ADD_FAILURE() << "no code " << count << " in the outbox";
        return "";
    }
    return match[1];
}

std::vector<std::string> ServerFixture::LogLines(std::size_t atLeast) const {
    // The lock is held while the lines are copied, since the server may be adding more. The
    // default of 0 returns at once.
    std::unique_lock lock(log_->mutex);
    // A request's line is written once its reply has gone out, so it may trail the reply.
    log_->added.wait_for(lock, std::chrono::seconds(10),
                         [&] { return log_->lines.size() >= atLeast; });
    return log_->lines;
}

}  // namespace fairo::server::test
