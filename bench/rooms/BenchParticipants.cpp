#include "BenchParticipants.h"

#include <chrono>

#include "db/Database.h"
#include "security/PasswordHasher.h"
#include "security/Tokens.h"
#include "store/Accounts.h"
#include "store/DataDirectory.h"
#include "store/Sessions.h"

namespace fairo::bench {

std::vector<std::string> AddParticipants(const std::filesystem::path& dataDir, int count) {
    using namespace fairo::server;
    const DataDirectory data(dataDir);
    Database db(data.DatabaseFile());
    const PasswordHasher passwords{PasswordCost{}};
    const std::string hash = passwords.Hash("bench");
    db.Run("INSERT INTO settings (key, value) VALUES ('event_start', '2000-01-01')");
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::vector<std::string> tokens;
    for (int i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        const std::int64_t id = Accounts::Add(db, "p" + n + "@fairo.test", "p" + n, hash);
        tokens.push_back(NewBearerToken());
        Sessions::Add(db, HashToken(tokens.back()), id, now, TokenPolicy{});
    }
    return tokens;
}

}  // namespace fairo::bench
