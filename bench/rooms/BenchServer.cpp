#include "BenchServer.h"

#include <stdlib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "db/SqliteDatabase.h"
#include "security/PasswordHasher.h"
#include "security/Tokens.h"
#include "store/Accounts.h"
#include "store/DataDirectory.h"
#include "store/Sessions.h"

namespace fairo::bench {

namespace {

void AddParticipants(const std::filesystem::path& dataDir, const std::vector<std::string>& tokens) {
    using namespace fairo::server;
    const DataDirectory data(dataDir);
    SqliteDatabase db(data.DatabaseFile());
    const PasswordHasher passwords{PasswordCost{}};
    const std::string hash = passwords.Hash("bench");
    db.Run("INSERT INTO settings (key, value) VALUES ('event_start', '2000-01-01')");
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::string n = std::to_string(i);
        const std::int64_t id = Accounts::Add(db, "p" + n + "@fairo.test", "p" + n, hash);
        Sessions::Add(db, HashToken(tokens[i]), id, now, TokenPolicy{});
    }
}

std::filesystem::path NewFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    return mkdtemp(pattern.data());
}

}  // namespace

BenchServer::BenchServer(const std::string& name, int participants)
    : BenchServer(name, NewTokens(participants), {}, server::ServerConfig{}.networkThreads) {}

BenchServer::BenchServer(const std::string& name, std::vector<std::string> tokens,
                         const std::string& redis, int networkThreads)
    : dataDir_(NewFolder(name)), tokens_(std::move(tokens)) {
    AddParticipants(dataDir_, tokens_);
    config_.dataDir = dataDir_;
    config_.redis = redis;
    config_.networkThreads = networkThreads;
    config_.port = 0;
    config_.insecureHttp = true;
    config_.api.log = [](const std::string&) {
    };
    server_ = std::make_unique<server::EventServer>(config_);
}

BenchServer::~BenchServer() {
    server_.reset();
    std::filesystem::remove_all(dataDir_);
}

std::vector<std::string> NewTokens(int participants) {
    std::vector<std::string> tokens;
    for (int i = 0; i < participants; ++i) tokens.push_back(server::NewBearerToken());
    return tokens;
}

void WaitFor(const std::function<bool()>& done, const char* what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(std::string("the bench's clients did not get ") + what);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace fairo::bench
