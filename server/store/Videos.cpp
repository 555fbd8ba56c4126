/*
 * Reads and writes the video catalogue and records which accounts liked or viewed a video. The
 * totals are stored on the video's row, while video_likes and video_views hold one row per account
 * and video. Like and View therefore have to keep a total and an account row in step, and
 * Catalogue reads both to mark the videos for one account. The functions hold no state and work on
 * the database they are given.
 */
#include "store/Videos.h"

namespace fairo::server {

std::int64_t Videos::Add(Database& db, const Video& video) {
    // Just the four descriptive fields are stored; the id, counts and flags in the argument are
    // ignored, and the id comes from the database.
    return AsInt(db.Query("INSERT INTO videos (description, path, thumbnail, type) "
                          "VALUES (?, ?, ?, ?) RETURNING id",
                          {video.description, video.path, video.thumbnail, video.type})
                     .at(0)
                     .at(0));
}

std::optional<Video> Videos::Find(Database& db, std::int64_t videoId) {
    const auto rows = db.Query(
        "SELECT id, description, path, thumbnail, type, like_count, view_count FROM videos "
        "WHERE id = ?",
        {videoId});
    if (rows.empty()) {
        return std::nullopt;
    }
    const DbRow& row = rows.front();
    // Video is filled by position, so the order of the SELECT must follow the order of its fields.
    // No account is involved here, so liked and viewed stay false.
    return Video{AsInt(row[0]),  AsText(row[1]), AsText(row[2]), AsText(row[3]),
                 AsText(row[4]), AsInt(row[5]),  AsInt(row[6])};
}

bool Videos::Describe(Database& db, std::int64_t videoId, const std::string& description,
                      const std::string& type) {
    // Run answers the number of rows affected, so 1 means that the id was found.
    return db.Run("UPDATE videos SET description = ?, type = ? WHERE id = ?",
                  {description, type, videoId}) == 1;
}

bool Videos::Remove(Database& db, std::int64_t videoId) {
    // The rows that refer to the video go before the video itself, so none is left pointing at a
    // missing one. The last statement alone decides the answer.
    db.Run("DELETE FROM video_likes WHERE video_id = ?", {videoId});
    db.Run("DELETE FROM video_views WHERE video_id = ?", {videoId});
    return db.Run("DELETE FROM videos WHERE id = ?", {videoId}) == 1;
}

std::int64_t Videos::Count(Database& db) {
    return AsInt(db.Query("SELECT COUNT(*) FROM videos").at(0).at(0));
}

std::vector<Video> Videos::Catalogue(Database& db, std::int64_t accountId) {
    std::vector<Video> videos;
    // Both uses of ?1 take the single bound account id. EXISTS yields a number, hence the
    // comparisons with 0 below.
    for (const DbRow& row : db.Query(
             "SELECT v.id, v.description, v.path, v.thumbnail, v.type, v.like_count, "
             "v.view_count, "
             "EXISTS (SELECT 1 FROM video_likes l WHERE l.video_id = v.id AND l.account_id = ?1), "
             "EXISTS (SELECT 1 FROM video_views w WHERE w.video_id = v.id AND w.account_id = ?1) "
             "FROM videos v ORDER BY v.id",
             {accountId})) {
        videos.push_back({AsInt(row[0]), AsText(row[1]), AsText(row[2]), AsText(row[3]),
                          AsText(row[4]), AsInt(row[5]), AsInt(row[6]), AsInt(row[7]) != 0,
                          AsInt(row[8]) != 0});
    }
    return videos;
}

std::optional<std::int64_t> Videos::Like(Database& db, std::int64_t accountId,
                                         std::int64_t videoId) {
    // Checked first so that a like is not recorded for an unknown video.
    if (db.Query("SELECT 1 FROM videos WHERE id = ?", {videoId}).empty()) {
        return std::nullopt;
    }
    // A repeated like inserts nothing and so skips the increment: the first like takes a count of
    // 4 to 5, and a second from the same account still answers 5.
    if (db.Run(
            "INSERT INTO video_likes (account_id, video_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
            {accountId, videoId}) == 1) {
        db.Run("UPDATE videos SET like_count = like_count + 1 WHERE id = ?", {videoId});
    }
    return AsInt(db.Query("SELECT like_count FROM videos WHERE id = ?", {videoId}).at(0).at(0));
}

std::optional<std::int64_t> Videos::View(Database& db, std::int64_t accountId,
                                         std::int64_t videoId) {
    // The update also serves as the test for the video's existence. Unlike a like, a repeated view
    // raises the count: two views by one account add 2 to the total but leave one row in
    // video_views.
    if (db.Run("UPDATE videos SET view_count = view_count + 1 WHERE id = ?", {videoId}) == 0) {
        return std::nullopt;
    }
    db.Run("INSERT INTO video_views (account_id, video_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
           {accountId, videoId});
    return AsInt(db.Query("SELECT view_count FROM videos WHERE id = ?", {videoId}).at(0).at(0));
}

}  // namespace fairo::server
