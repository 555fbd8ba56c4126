// The first-time intro: its pages, the welcome video, and the points the video's end credits
// before the hub opens.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"

namespace fairo {
namespace {

// Opening Start in the constructor puts every test on the first page before its body runs.
class IntroTest : public testing::HubFixture {
  protected:
    IntroTest() { Open("Start"); }

    engine::VideoPlayer& Video() {
        return *Object("WelcomeVideo")->GetComponent<engine::VideoPlayer>();
    }
    bool MusicPlaying() {
        return Object("Music")->GetComponent<engine::AudioSource>()->IsPlaying();
    }
    // Three Next clicks pass the three pages, and the last one brings up the video. The clock then
    // runs half a second past the clip's length, so a 10 second clip gets 10.5 seconds and its end
    // is surely reached.
    void WatchToTheEnd() {
        for (int page = 0; page < 3; ++page) Click("Next");
        runtime.RunFor(static_cast<float>(Video().Length()) + 0.5f, testing::kFrame);
    }
};

TEST_F(IntroTest, PagesLeadOneByOneToTheWelcomeVideo) {
    EXPECT_TRUE(MusicPlaying());
    using Pages = std::vector<std::string>;
    // Comparing whole lists also proves that the other two pages are hidden.
    for (const Pages& shown : {Pages{"Page1"}, Pages{"Page2"}, Pages{"Page3"}}) {
        Pages now;
        for (const char* page : {"Page1", "Page2", "Page3"})
            if (Shown(page))
                now.push_back(page);
        EXPECT_EQ(now, shown);
        Click("Next");
    }
    EXPECT_FALSE(Shown("Pages"));
    EXPECT_TRUE(Shown("WelcomeVideo"));
    EXPECT_FALSE(MusicPlaying());
    runtime.Step(testing::kFrame);
    EXPECT_TRUE(Video().IsPlaying());
    EXPECT_GT(Video().Length(), 0);
    EXPECT_LE(Video().Length(), 10);
}

TEST_F(IntroTest, VideoEndSetsTheBoothPointsAndOpensTheHubOnlyOnceTheServerAnswered) {
    // Starting from 1200 shows that the end of the video overwrites the value: adding would give
    // 1700, and keeping the larger would leave 1200.
    store.SetInt(FairoConstants::VideoBoothScores, 1200);
    server.Reply("api/leaderboard", 200, R"({"code": 200})");
    // The reply must be held before the video ends, or the hub could open before the checks below.
    server.Hold();
    WatchToTheEnd();
    EXPECT_EQ(store.GetInt(FairoConstants::VideoBoothScores), 500);
    ASSERT_TRUE(PumpUntil([&] { return !server.Requests().empty(); }));
    runtime.RunFor(0.5f, testing::kFrame);
    EXPECT_EQ(SceneName(), "Start");

    server.Release();
    ASSERT_TRUE(PumpUntil([&] { return SceneName() == "Home"; }));
    // The hub asks for the server's scores once it starts; the intro sent one submission.
    ASSERT_EQ(RequestsTo("api/leaderboard").size(), 1u);
    const testing::Received sent = RequestsTo("api/leaderboard").front();
    EXPECT_EQ(sent.params.find("games")->second, "3");
    EXPECT_EQ(sent.params.find("scores")->second, "500");
    EXPECT_EQ(sent.params.find("user_id")->second, "17");
}

TEST_F(IntroTest, AFailedSubmissionStillEndsTheWaitForTheHub) {
    for (const auto& [status, body] :
         {std::pair{500, R"({"code": 500})"}, std::pair{200, "oops"}}) {
        // The previous round ended in Home, so the intro is opened again.
        Open("Start");
        server.Reply("api/leaderboard", status, body);
        WatchToTheEnd();
        ASSERT_TRUE(PumpUntil([&] { return SceneName() == "Home"; })) << status;
        EXPECT_EQ(store.GetInt(FairoConstants::VideoBoothScores), 500);
    }
}

TEST_F(IntroTest, AVideoThatCannotPlayOpensTheHubWithoutPoints) {
    // The source is swapped before the third Next, which starts the playback.
    Video().SetSource(dir.Path() / "missing.mp4");
    for (int page = 0; page < 3; ++page) Click("Next");
    runtime.Step(testing::kFrame);
    EXPECT_EQ(SceneName(), "Home");
    // No key at all is expected, which is stricter than a stored 0.
    EXPECT_FALSE(store.HasKey(FairoConstants::VideoBoothScores));
    EXPECT_TRUE(RequestsTo("api/leaderboard").empty());
}

}  // namespace
}  // namespace fairo
