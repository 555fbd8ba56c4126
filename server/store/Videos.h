// The video booth's catalogue with its like and view counts, and which account liked or
// watched which video. A video's type is its category in the booth.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/Database.h"

namespace fairo::server {

struct Video {
    std::int64_t id = 0;
    std::string description;
    std::string path;
    std::string thumbnail;
    std::string type;
    std::int64_t likeCount = 0;
    std::int64_t viewCount = 0;
    bool liked = false;  // by the account the catalogue was read for
    bool viewed = false;
};

class Videos {
  public:
    // Answers the new video's id.
    static std::int64_t Add(Database& db, const Video& video);
    static std::optional<Video> Find(Database& db, std::int64_t videoId);
    // Both answer false when there is no such video. A removed video's likes and views go too.
    static bool Describe(Database& db, std::int64_t videoId, const std::string& description,
                         const std::string& type);
    static bool Remove(Database& db, std::int64_t videoId);
    static std::int64_t Count(Database& db);
    static std::vector<Video> Catalogue(Database& db, std::int64_t accountId);
    // A like counts once per account. Both answer the video's new count, or none when there is
    // no such video.
    static std::optional<std::int64_t> Like(Database& db, std::int64_t accountId,
                                            std::int64_t videoId);
    static std::optional<std::int64_t> View(Database& db, std::int64_t accountId,
                                            std::int64_t videoId);
};

}  // namespace fairo::server
