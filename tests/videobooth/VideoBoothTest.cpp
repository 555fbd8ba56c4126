// The video booth against a canned event server that also serves a short clip (red, then
// blue, two seconds) and a thumbnail: the catalogue's tiles, playing to the end with its award,
// the next video, likes, views, the question panel and the failures that leave the booth usable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "account/FairoConstants.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/JsonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/SceneDriver.h"
#include "videobooth/VideoBoothController.h"
#include "videobooth/VideoBoothHandler.h"
#include "videobooth/VideoBoothScene.h"
#include "videobooth/VideoView.h"

namespace fairo {
namespace {

using VideoType = VideoBoothController::VideoType;
constexpr const char* kSubmit = "api/leaderboard";

// Reads the file unchanged: binary mode keeps line ends from being translated. A file that cannot
// be opened gives an empty string, not an error.
std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One video as the server would list it. The defaults describe one that nobody has watched or
// liked, so an entry names just what differs.
struct Entry {
    int id;
    const char* description;
    const char* type;
    int views = 0;
    int likes = 0;
    bool liked = false;
    bool viewed = false;
    const char* path = "media/clip.mp4";
};

// Builds the server's reply by joining strings. Nothing is escaped, so a description must not
// contain double quotes or backslashes; the thumbnail's path follows from the id.
std::string Catalogue(const std::vector<Entry>& entries) {
    std::string data;
    for (const Entry& e : entries) {
        if (!data.empty())
            data += ",";
        data += "{\"id\": " + std::to_string(e.id) + ", \"description\": \"" + e.description +
                "\", \"path\": \"" + e.path + "\", \"thumbnail\": \"media/thumb" +
                std::to_string(e.id) + ".png\", \"type\": \"" + e.type +
                "\", \"video_like_count\": " + std::to_string(e.likes) +
                ", \"video_view_count\": " + std::to_string(e.views) +
                ", \"is_like\": " + (e.liked ? "true" : "false") +
                ", \"is_view\": " + (e.viewed ? "true" : "false") + "}";
    }
    return R"({"code": 200, "data": [)" + data + "]}";
}

// Two CEO videos, the second with no question; one day in a branch; three cheers.
const std::vector<Entry> kCatalogue = {
    {1, "Welcome to the Fairo", "CEO"},
    {2, "An organiser's upload", "CEO", 4},
    {3, "Morning at the harbour branch", "A DAY IN A LIFE"},
    {4, "Harbour branch cheer", "BRANCH CHEER", 9, 3},
    {5, "Hill branch cheer", "BRANCH CHEER", 1, 7, true},
    {6, "Square branch cheer", "BRANCH CHEER", 0, 0, false, true},
};

// Signs in as user 42 and gives the server a reply for the requests a booth makes, so a test
// replaces only the reply it is about. The catalogue is left to OpenBooth, since its entries
// differ between tests.
class VideoBoothTest : public testing::SceneTest {
  protected:
    VideoBoothTest() {
        StandIn("Home");
        SignIn({.id = "42", .name = "Mira"});
        RegisterVideoBoothScenes(runtime);
        server.Reply("media/clip.mp4", 200,
                     FileBytes(std::filesystem::path(FAIRO_MEDIA_FIXTURES) / "red-blue-tone.mp4"));
        // One picture serves for the thumbnails; the tests ask whether a tile has a picture, not
        // which one.
        const std::string png =
            FileBytes(std::filesystem::path(FAIRO_ASSETS_DIR) / "videobooth/play.png");
        // Video 3 gets no thumbnail, so its download fails with 404 and the tiles' test has a
        // failing one to look at.
        for (int id = 1; id <= 6; ++id)
            if (id != 3)
                server.Reply("media/thumb" + std::to_string(id) + ".png", 200, png);
        server.Reply(kSubmit, 200, R"({"code": 200})");
        server.Reply("api/video-views-count", 200, R"({"code": 200, "data": {"video_count": 10}})");
        server.Reply("api/video-likes", 200, R"({"code": 200})");
    }

    // Sets the catalogue for the signed-in user and opens the scene. The reference belongs to the
    // scene just opened, so it must be fetched again after another opening.
    VideoBoothController& OpenBooth(const std::vector<Entry>& entries = kCatalogue) {
        server.Reply("api/videos/42", 200, Catalogue(entries));
        Open("VideoBooth");
        // The catalogue, then the thumbnails that its tiles ask for.
        EXPECT_TRUE(Settle());
        // A second wait, since the thumbnails are requested only when the first reply has built
        // the tiles.
        EXPECT_TRUE(Settle());
        return *runtime.CurrentScene().FindComponent<VideoBoothController>();
    }
    std::string Picture(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return o && o->GetComponent<engine::Image>() ? o->GetComponent<engine::Image>()->texture
                                                     : "<none>";
    }
    // True only if the object and its parents are active. A missing object counts as inactive, so
    // expecting false does not prove that the object exists.
    bool Active(const std::string& path) {
        const engine::SceneObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // Taps a tile and waits for its video to end.
    void WatchToTheEnd(int id) {
        Click("Video." + std::to_string(id) + "/Thumbnail");
        // A failed ASSERT leaves only this method, which must return void for that reason; the
        // calling test goes on to its next line.
        ASSERT_TRUE(PumpUntil([&] { return Active("VideoFinishedPanel"); }));
    }
    // Lists the scores sent since the test began, across reopened scenes. Tests with several cases
    // therefore skip the earlier ones or look at the last.
    std::vector<std::string> Submitted() {
        std::vector<std::string> scores;
        for (const auto& r : RequestsTo(kSubmit)) {
            EXPECT_EQ(r.params.find("games")->second, "3");
            scores.push_back(r.params.find("scores")->second);
        }
        return scores;
    }
};

// The match respects case: "CEO" is found within a longer text, while "ceo" and "a day in a life"
// fall through to the cheers, the category for whatever matches nothing. A list holding "CEO"
// still counts as CEO, and a number is a cheer.
TEST(VideoBoothClassify, TheTypeTextDecidesTheCategory) {
    const struct {
        const char* json;
        VideoType type;
    } cases[] = {
        {R"("CEO")", VideoType::CEO},
        {R"("A word from the CEO")", VideoType::CEO},
        {R"("A DAY IN A LIFE")", VideoType::A_DAY_IN_BRANCH},
        {R"("A DAY IN A LIFE of the hill branch")", VideoType::A_DAY_IN_BRANCH},
        {R"("a day in a life")", VideoType::BRANCH_CHEER},
        {R"("ceo")", VideoType::BRANCH_CHEER},
        {R"("BRANCH CHEER")", VideoType::BRANCH_CHEER},
        {R"(["CEO"])", VideoType::CEO},
        {R"(7)", VideoType::BRANCH_CHEER},
    };
    for (const auto& c : cases) {
        // Each text goes through the parser as a member of an object, so that Classify gets the
        // same kind of node as from a real reply.
        const auto node = engine::JsonNode::Parse(std::string(R"({"type": )") + c.json + "}");
        EXPECT_EQ(VideoBoothController::Classify((*node)["type"]), c.type) << c.json;
    }
}

TEST_F(VideoBoothTest, TilesShowTheCatalogueInItsCategories) {
    store.SetInt(FairoConstants::VideoBoothScores, 1200);
    VideoBoothController& booth = OpenBooth();
    EXPECT_EQ(Text("TotalScore"), "1200");
    EXPECT_FALSE(Active("LoadingPanel"));
    EXPECT_TRUE(Active("ListingPanel"));
    for (const char* hidden : {"PlayingPanel", "VideoFinishedPanel", "QuitScreen", "QuestionPanel"})
        EXPECT_FALSE(Active(hidden)) << hidden;
    ASSERT_EQ(booth.AllVideos.size(), 6u);
    // The six entries split as their types say: 1 and 2, then 3, then 4 to 6.
    EXPECT_EQ(Find("CEOContainer")->Children().size(), 2u);
    EXPECT_EQ(Find("ADayContainer")->Children().size(), 1u);
    EXPECT_EQ(Find("BranchCheerContainer")->Children().size(), 3u);

    EXPECT_EQ(Text("Video.2/NameText"), "An organiser's upload");
    EXPECT_EQ(Text("Video.2/ViewsText"), "4 Views");
    EXPECT_FALSE(Active("Video.2/LikeButton"));  // only cheers are liked
    EXPECT_EQ(Text("Video.4/LikesText"), "3 Likes");
    EXPECT_TRUE(Find("Video.4/LikeButton")->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(Text("Video.4/LikeButton/Text"), "Like");
    // The server reports video 5 as liked, so its tile opens with the button already spent and a
    // second like is impossible.
    EXPECT_FALSE(Find("Video.5/LikeButton")->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(Text("Video.5/LikeButton/Text"), "Liked");

    // Thumbnails come by a plain download; a failing one leaves its tile empty and is logged.
    EXPECT_TRUE(Find("Video.1/Thumbnail")->GetComponent<engine::Image>()->picture);
    EXPECT_FALSE(Find("Video.3/Thumbnail")->GetComponent<engine::Image>()->picture);
    EXPECT_TRUE(runtime.GetLog().Contains("HTTP error 404"));
    for (const auto& r : server.Requests())
        if (r.path.find("thumb") != std::string::npos) {
            // The player's token belongs to the event server's API and is not sent along with a
            // thumbnail's download.
            EXPECT_FALSE(r.hasAuthorization) << r.path;
        }
}

// Three ways to get no videos: an error status, a body that is not JSON, and a reply whose code is
// a text and whose list is empty. In each case the loading panel must go away, or it would stay
// over an empty booth.
TEST_F(VideoBoothTest, AFailedCatalogueLeavesEmptyListsAndTheBackKeyStillLeaves) {
    for (const auto& [status, body] :
         {std::pair{500, R"({"code": 500})"}, std::pair{200, "not json"},
          std::pair{200, R"({"code": "200", "data": []})"}}) {
        SCOPED_TRACE(body);
        server.Reply("api/videos/42", status, body);
        Open("VideoBooth");
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(Active("LoadingPanel"));
        EXPECT_TRUE(Find("CEOContainer")->Children().empty());
        // The same key opens the quit question and answers it with "no", so three presses leave it
        // open for "QuitYes".
        PressBack();
        EXPECT_TRUE(Active("QuitScreen"));
        PressBack();  // on the question: "no"
        EXPECT_FALSE(Active("QuitScreen"));
        PressBack();
        EXPECT_TRUE(Active("QuitScreen"));
        Click("QuitYes");
        runtime.Step(testing::kFrame);
        EXPECT_EQ(runtime.CurrentScene().Name(), "Home");
    }
}

// The end of a video: the first watch of an unwatched one is worth 500, stored only below the
// cap but reported either way; a watched one gives nothing.
TEST_F(VideoBoothTest, TheEndAwardsAFirstWatchWithinTheCap) {
    const struct {
        int stored;
        int video;
        int storedAfter;
        std::vector<std::string> submitted;
        const char* points;
        const char* score;
    } cases[] = {
        {0, 1, 500, {"500"}, "500 pts for watching the video", "SCORE: 500"},
        {6499, 1, 6999, {"6999"}, "500 pts for watching the video", "SCORE: 6999"},
        {6600, 1, 6600, {"7100"}, "500 pts for watching the video", "SCORE: 6600"},
        {1000, 6, 1000, {}, "", ""},  // "is_view" true
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store.SetInt(FairoConstants::VideoBoothScores, c.stored);
        OpenBooth();
        // The server keeps the requests of the earlier cases, so this count marks where the
        // present case begins in the list of submissions.
        const std::size_t before = RequestsTo(kSubmit).size();
        WatchToTheEnd(c.video);
        // The award's request leaves when the video ends; waiting for it here makes sure that it
        // is in the list, or that there really is none.
        ASSERT_TRUE(Settle());
        EXPECT_EQ(store.GetInt(FairoConstants::VideoBoothScores), c.storedAfter);
        const auto all = Submitted();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
                  c.submitted);
        EXPECT_EQ(Text("PointsText"), c.points);
        EXPECT_EQ(Text("ScoresText"), c.score);
        EXPECT_EQ(Text("TotalScore"), std::to_string(c.storedAfter));
        EXPECT_TRUE(Active("PlayingPanel"));
    }
}

TEST_F(VideoBoothTest, TheNextVideoIsTheFollowingOneOfTheCategoryWithoutWrapping) {
    VideoBoothController& booth = OpenBooth();
    const struct {
        int current;
        // Pairs of ids: 4 leads to 5 and 5 to 6, but 6 leads nowhere and not back to 4. Video 2
        // stops as well, although 3 follows it in the list, because 3 is in another category.
        int next;  // 0: none
    } cases[] = {{1, 2}, {2, 0}, {3, 0}, {4, 5}, {5, 6}, {6, 0}};
    for (const auto& c : cases) {
        // Sets the current video by hand, so the order can be checked without playing six videos.
        // The list keeps the catalogue's order, which puts id 1 at index 0.
        booth.currentVideo = booth.AllVideos[static_cast<std::size_t>(c.current - 1)];
        const auto next = booth.NextVideo();
        EXPECT_EQ(next ? next->Id : 0, c.next) << c.current;
    }
    // A category of one never offers a next video; the first of three does, and playing it
    // sends no view.
    WatchToTheEnd(3);
    EXPECT_FALSE(Active("NextButton"));
    Click("BackToListing");
    ASSERT_TRUE(PumpUntil([&] { return Active("ListingPanel"); }));
    WatchToTheEnd(4);
    EXPECT_TRUE(Active("NextButton"));
    // Counted after the tap on video 4 has sent its own view, so that an additional request can
    // come only from the next control.
    const std::size_t views = RequestsTo("api/video-views-count").size();
    Click("NextButton");
    EXPECT_EQ(booth.currentVideo->Id, 5);
    EXPECT_FALSE(Active("VideoFinishedPanel"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(RequestsTo("api/video-views-count").size(), views);
}

TEST_F(VideoBoothTest, ATapSendsAViewAndTheTileShowsTheServersCount) {
    OpenBooth();
    Click("Video.4/Thumbnail");
    // The panels change with the tap and do not wait for the server's answer to the view.
    EXPECT_TRUE(Active("PlayingPanel"));
    EXPECT_FALSE(Active("ListingPanel"));
    ASSERT_TRUE(Settle());
    const auto views = RequestsTo("api/video-views-count");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].params.find("video_id")->second, "4");
    // The request carries the single view being added, not a total; the total comes back in the
    // reply as "video_count" and goes onto the tile.
    EXPECT_EQ(views[0].params.find("video_count")->second, "1");
    EXPECT_EQ(views[0].params.find("user_id")->second, "42");
    Click("HomeButton");
    ASSERT_TRUE(PumpUntil([&] { return Active("ListingPanel"); }));
    EXPECT_EQ(Text("Video.4/ViewsText"), "10 Views");

    // A failed view keeps the old number.
    server.Reply("api/video-views-count", 500, R"({"code": 500})");
    Click("Video.2/Thumbnail");
    ASSERT_TRUE(Settle());
    Click("HomeButton");
    ASSERT_TRUE(PumpUntil([&] { return Active("ListingPanel"); }));
    EXPECT_EQ(Text("Video.2/ViewsText"), "4 Views");
}

// The like counts on the screen and in the points before the server has answered, and a refusal
// takes nothing back. It is worth 100: 300 becomes 400, while 6950 stays in the store and 7050 is
// submitted all the same.
TEST_F(VideoBoothTest, ALikeShowsAtOnceEvenWhenTheRequestFails) {
    server.Reply("api/video-likes", 500, R"({"code": 500})");
    for (const auto& [stored, storedAfter, submitted] :
         {std::tuple{300, 400, "400"}, std::tuple{6950, 6950, "7050"}}) {
        store.SetInt(FairoConstants::VideoBoothScores, stored);
        // Opening again builds the tiles from the catalogue, which still lists video 4 as not
        // liked, so the second case can like it once more.
        OpenBooth();
        Click("Video.4/LikeButton");
        // Checked before the wait below, so the number, the label and the disabled button cannot
        // depend on the reply.
        EXPECT_EQ(Text("Video.4/LikesText"), "4 Likes");
        EXPECT_EQ(Text("Video.4/LikeButton/Text"), "Liked");
        EXPECT_FALSE(Find("Video.4/LikeButton")->GetComponent<engine::Button>()->interactable);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(store.GetInt(FairoConstants::VideoBoothScores), storedAfter);
        EXPECT_EQ(Submitted().back(), submitted);
        const auto likes = RequestsTo("api/video-likes");
        EXPECT_EQ(likes.back().params.find("video_likes")->second, "1");
        EXPECT_EQ(likes.back().params.find("video_id")->second, "4");
    }
}

// The question comes only after a first watch that earned its award, and only for a video
// that has one; each answer's award is always stored.
TEST_F(VideoBoothTest, TheQuestionFollowsAFirstWatchAndItsAnswersAreAwarded) {
    const struct {
        const char* control;
        int stored;
        int storedAfter;  // after the watch's 500 and the answer
        const char* points;
    } cases[] = {
        {"Correct", 0, 1200, "200 pts for answer correctly\n\n500 pts for watching the vedio"},
        {"Wrong", 0, 1000, "500 pts for watching the vedio"},
        {"Cross", 0, 1000, "500 pts for watching the vedio"},
        // At the cap the watch's 500 is not stored, the answer's 700 is: 6900 + 700.
        {"Correct", 6900, 7600, "200 pts for answer correctly\n\n500 pts for watching the vedio"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " at " + std::to_string(c.stored));
        store.SetInt(FairoConstants::VideoBoothScores, c.stored);
        OpenBooth();
        WatchToTheEnd(1);
        // The panel comes some time after the end of the video, so the test pumps until it is
        // there instead of expecting it at once.
        ASSERT_TRUE(PumpUntil([&] { return Active("QuestionPanel"); }));
        EXPECT_EQ(Text("QuestionText"),
                  "How many days does the fair run, as the hub's calendar shows?");
        EXPECT_EQ(Find("Option1")->Children()[0]->Name(), "Correct");
        // The right answer sits under Option1, so a wrong one is picked by its full path under
        // Option0; the other two controls are found by name alone.
        Click(std::string(c.control) == "Wrong" ? "Option0/Wrong" : c.control);
        // The store and the texts change with the click; only the submission has to be waited for.
        EXPECT_EQ(store.GetInt(FairoConstants::VideoBoothScores), c.storedAfter);
        EXPECT_EQ(Text("PointsText"), c.points);
        EXPECT_EQ(Text("ScoresText"), "SCORE: " + std::to_string(c.storedAfter));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Submitted().back(), std::to_string(c.storedAfter));
        // The panel closes by itself after an answer, with no further tap.
        ASSERT_TRUE(PumpUntil([&] { return !Active("QuestionPanel"); }));
    }
}

TEST_F(VideoBoothTest, NoQuestionWithoutAFirstWatchOrWithoutAQuestion) {
    for (int video : {2, 6}) {  // no question; watched already
        OpenBooth();
        WatchToTheEnd(video);
        // The panel would appear with a delay, so its absence means something only after time has
        // passed.
        runtime.RunFor(3, testing::kFrame);
        EXPECT_FALSE(Active("QuestionPanel")) << video;
    }
}

// A source that cannot play is logged, and the player stays with its controls usable.
TEST_F(VideoBoothTest, APlaybackErrorIsLoggedAndThePlayerStaysUsable) {
    // The download succeeds with status 200 but its content is no video, so the error comes from
    // the player and not from the network.
    server.Reply("media/broken.mp4", 200, "not a video at all");
    OpenBooth({{1, "Broken", "CEO", 0, 0, false, false, "media/broken.mp4"}});
    Click("Video.1/Thumbnail");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(runtime.GetLog().Contains("Video playback Error "));
    EXPECT_TRUE(Active("PlayingPanel"));
    EXPECT_TRUE(Active("HomeButton"));
    // Going back to the list must work although nothing has ever played, or a broken entry would
    // trap the viewer in the player.
    Click("HomeButton");
    ASSERT_TRUE(PumpUntil([&] { return Active("ListingPanel"); }));
}

TEST_F(VideoBoothTest, PlayPauseAndTheControlsThatHideThemselves) {
    VideoBoothController& booth = OpenBooth();
    Click("Video.1/Thumbnail");
    engine::VideoPlayer& player = *Find("VideoSurface")->GetComponent<engine::VideoPlayer>();
    // Right after the tap the video is ready but waits, with the controls in view and the play
    // picture showing; it starts by itself within the next 3.1 seconds.
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(booth.ControlsShown);
    EXPECT_EQ(Picture("PlayPause"), "videobooth/play");
    runtime.RunFor(3.1f, testing::kFrame);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(Picture("PlayPause"), "videobooth/pause");
    Click("PlayPause");
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(Picture("PlayPause"), "videobooth/play");
    Click("PlayPause");
    EXPECT_TRUE(player.IsPlaying());
    // The controls hide after a short while of playing without a touch; 1.6 seconds are enough for
    // that. A tap on the picture brings them back.
    runtime.RunFor(1.6f, testing::kFrame);
    EXPECT_FALSE(booth.ControlsShown);
    EXPECT_FALSE(Active("HideAbles"));
    Click("VideoSurface");
    EXPECT_TRUE(Active("HideAbles"));
}

}  // namespace
}  // namespace fairo
