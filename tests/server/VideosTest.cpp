// The video booth's catalogue, likes and views.
#include "ServerFixture.h"
#include "db/Database.h"
#include "store/Videos.h"

namespace fairo::server::test {
namespace {

// Starts a server over a database holding two videos and checks its catalogue, like and view
// endpoints over HTTP. SetUp must seed the accounts and videos before the server starts, and sign
// in only after. The helpers pair a session's user id with its own token, so a test that needs the
// two to disagree builds the request itself.
class VideosTest : public ServerFixture {
  protected:
    void SetUp() override {
        AddAccount("ana@fairo.test", "Ana", "pw");
        AddAccount("ben@fairo.test", "Ben", "pw");
        {
            // The inner scope ends this handle's life before StartServer, so the test no longer
            // holds it while the server runs.
            const auto opened = OpenDatabase();
            Database& db = *opened;
            Video video;
            video.description = "Welcome";
            video.path = "https://media.fairo.test/welcome.mp4";
            video.thumbnail = "https://media.fairo.test/welcome.jpg";
            video.type = "CEO";
            Videos::Add(db, video);
            video.type = "BRANCH CHEER";
            Videos::Add(db, video);
        }
        StartServer();
        http.emplace(Port());
        ana = SignIn("ana@fairo.test", "pw");
        ben = SignIn("ben@fairo.test", "pw");
    }
    nlohmann::json Catalogue(const Session& who) {
        const Reply reply = http->Get("/admin/api/videos/" + who.userId, who.token);
        // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns JSON.
        EXPECT_EQ(reply.body["code"], 200);
        return reply.body["data"];
    }
    Reply Like(const Session& who, const std::string& video) {
        return http->Post("/admin/api/video-likes",
                          {{"video_id", video}, {"video_likes", "1"}, {"user_id", who.userId}},
                          who.token);
    }
    Reply View(const Session& who, const std::string& video) {
        return http->Post("/admin/api/video-views-count",
                          {{"video_id", video}, {"video_count", "1"}, {"user_id", who.userId}},
                          who.token);
    }

    std::optional<TestClient> http;
    Session ana, ben;
};

TEST_F(VideosTest, CatalogueHasEveryMemberTheBoothReads) {
    const nlohmann::json videos = Catalogue(ana);
    // ASSERT, because indexing a const JSON array past its end is undefined behaviour and the
    // lines below read videos[0].
    ASSERT_EQ(videos.size(), 2u);
    const nlohmann::json& first = videos[0];
    EXPECT_TRUE(first["id"].is_number());
    EXPECT_EQ(first["description"], "Welcome");
    EXPECT_EQ(first["path"], "https://media.fairo.test/welcome.mp4");
    EXPECT_EQ(first["thumbnail"], "https://media.fairo.test/welcome.jpg");
    EXPECT_EQ(first["type"], "CEO");
    EXPECT_EQ(first["video_like_count"], 0);
    EXPECT_EQ(first["video_view_count"], 0);
    EXPECT_EQ(first["is_like"], false);
    EXPECT_EQ(first["is_view"], false);
}

TEST_F(VideosTest, ALikeCountsOncePerAccount) {
    EXPECT_EQ(Like(ana, "1").status, 200);
    EXPECT_EQ(Like(ana, "1").status, 200);
    // Ana's two likes count as one and Ben's adds the second, so the total is 2, not 3.
    EXPECT_EQ(Like(ben, "1").body["data"]["video_like_count"], 2);
    const nlohmann::json videos = Catalogue(ana);
    EXPECT_EQ(videos[0]["video_like_count"], 2);
    EXPECT_EQ(videos[0]["is_like"], true);
    EXPECT_EQ(videos[1]["is_like"], false);
}

TEST_F(VideosTest, EveryViewCounts) {
    // The reply calls the total video_count, while the catalogue calls it video_view_count.
    EXPECT_EQ(View(ana, "2").body["data"]["video_count"], 1);
    EXPECT_EQ(View(ana, "2").body["data"]["video_count"], 2);
    EXPECT_EQ(Catalogue(ana)[1]["is_view"], true);
    // is_view is per account and the total is shared: Ben has watched nothing, yet sees Ana's 2
    // views.
    EXPECT_EQ(Catalogue(ben)[1]["is_view"], false);
    EXPECT_EQ(Catalogue(ben)[1]["video_view_count"], 2);
}

TEST_F(VideosTest, RefusalsAnswerJson) {
    // A numeric id that matches no video gives 404, while an id that is not a number gives 400.
    EXPECT_EQ(Like(ana, "99").status, 404);
    EXPECT_EQ(View(ana, "x").status, 400);
    EXPECT_EQ(
        http->Post("/admin/api/video-likes",
                   {{"video_id", "1"}, {"video_likes", "5"}, {"user_id", ana.userId}}, ana.token)
            .status,
        400);
    EXPECT_EQ(http->Get("/admin/api/videos/" + ben.userId, ana.token).status, 403);
    EXPECT_EQ(http->Get("/admin/api/videos/" + ana.userId, "").status, 401);
    // The refused likes, including the one with video_likes 5, must leave the count at 0.
    EXPECT_EQ(Catalogue(ana)[0]["video_like_count"], 0);
}

}  // namespace
}  // namespace fairo::server::test
