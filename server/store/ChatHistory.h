// The recent lines of the chat channels, kept across restarts: a bounded number per channel,
// none older than the retention the caller gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/Database.h"

namespace fairo::server {

struct ChatLine {
    std::int64_t id = 0;  // the database's, unique over every instance that shares it
    std::int64_t account = 0;
    std::string from;  // the account's name when it was sent
    std::string text;
    std::int64_t time = 0;  // Unix seconds
};

class ChatHistory {
  public:
    // Adds the line and drops the channel's older lines past the newest `keep`; answers the
    // line's id.
    static std::int64_t Add(Database& db, std::string_view channel, const ChatLine& line,
                            std::int64_t keep);
    // The channel's newest `count` lines sent at `since` or later, oldest first.
    static std::vector<ChatLine> Last(Database& db, std::string_view channel, std::int64_t count,
                                      std::int64_t since);
    // Drops every line sent before `before`; answers how many.
    static std::int64_t Prune(Database& db, std::int64_t before);
};

}  // namespace fairo::server
