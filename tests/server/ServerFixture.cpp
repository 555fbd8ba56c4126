#include "ServerFixture.h"

#include <sodium.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <regex>

#include "db/Database.h"
#include "security/PasswordHasher.h"
#include "store/Accounts.h"
#include "store/DataDirectory.h"
#include "store/EventSchedule.h"

namespace fairo::server::test {

struct ServerFixture::Log {
    std::mutex mutex;
    std::condition_variable added;
    std::vector<std::string> lines;
};

namespace {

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

    // The event runs from today unless a test says otherwise.
    const DataDirectory data(dataDir_.Path());
    Database db(data.DatabaseFile());
    EventSchedule::SetStart(db, EventSchedule::LocalDate(std::chrono::system_clock::now()));
}

ServerFixture::~ServerFixture() {
    server_.reset();
}

void ServerFixture::StartServer() {
    server_ = std::make_unique<EventServer>(config);
}

void ServerFixture::StopServer() {
    server_.reset();
}

std::int64_t ServerFixture::AddAccount(const std::string& email, const std::string& name,
                                       const std::string& password) {
    const DataDirectory data(dataDir_.Path());
    Database db(data.DatabaseFile());
    return Accounts::Add(db, email, name, PasswordHasher(CheapCost()).Hash(password));
}

Session ServerFixture::SignIn(const std::string& email, const std::string& password) {
    const Reply reply = Client().Post("/admin/api/login", {{"email", email},
                                                           {"password", password},
                                                           {"device_name", "My Device"},
                                                           {"device_type", "Mobile"},
                                                           {"device_id", "xxxx"}});
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    if (reply.status != 200) {
        return {};
    }
    return {reply.body["bearer_token"].get<std::string>(),
            std::to_string(reply.body["data"]["id"].get<std::int64_t>())};
}

std::vector<std::string> ServerFixture::Outbox() const {
    std::ifstream in(DataDir() / "outbox.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string ServerFixture::LastCode() const {
    const auto lines = Outbox();
    std::smatch match;
    if (lines.empty() || !std::regex_search(lines.back(), match, std::regex("code (\\d{6})$"))) {
        ADD_FAILURE() << "no code in the outbox";
        return "";
    }
    return match[1];
}

std::vector<std::string> ServerFixture::LogLines(std::size_t atLeast) const {
    std::unique_lock lock(log_->mutex);
    // A request's line is written once its reply has gone out, so it may trail the reply.
    log_->added.wait_for(lock, std::chrono::seconds(10),
                         [&] { return log_->lines.size() >= atLeast; });
    return log_->lines;
}

}  // namespace fairo::server::test
