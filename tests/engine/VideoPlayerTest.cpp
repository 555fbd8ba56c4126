/*
 * Checks that a video player keeps time by the runtime's clock, reports its end and its errors
 * through callbacks, and that the MP4 duration parser copes with malformed input. The fixture
 * counts ends and collects errors, while RunFor moves the clock, so no test waits in real time.
 * The playback tests rely on a clip of 8 seconds.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/media/Mp4Duration.h"
#include "engine/media/VideoPlayer.h"
#include "support/TempDir.h"

namespace engine {
namespace {

const std::string kWelcome = std::string(FAIRO_ASSETS_DIR) + "/video/Welcome.mp4";

class VideoPlayerTest : public ::testing::Test {
  protected:
    // Declared before the runtime that uses it, so the folder is destroyed after the runtime.
    fairo::testing::TempDir dir;
    Runtime rt{{.dataDir = dir.Path(), .echoLog = false}};
    VideoPlayer& player = rt.CurrentScene().CreateObject("vid").AddComponent<VideoPlayer>();
    int ends = 0;
    std::vector<std::string> errors;

    void SetUp() override {
        player.OnEnd([this] { ++ends; });
        player.OnError([this](const std::string& e) { errors.push_back(e); });
    }
};

TEST_F(VideoPlayerTest, PlaysOnTheClockAndEndsOncePerPlayback) {
    bool ready = false;
    player.OnReady([&] { ready = true; });
    player.SetSource(kWelcome);
    player.Play();
    EXPECT_TRUE(ready);
    EXPECT_DOUBLE_EQ(player.Length(), 8.0);
    rt.RunFor(4.0f);
    EXPECT_NEAR(player.Time(), 4.0, 0.05);
    player.Pause();
    rt.RunFor(2.0f);
    EXPECT_NEAR(player.Time(), 4.0, 0.05);
    player.Play();
    // Six more seconds from 4 would pass the end at 8; the end is still reported once and playback
    // stops.
    rt.RunFor(6.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.IsPlaying());
    player.Play();  // from the start again
    rt.RunFor(8.1f);
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoPlayerTest, FrozenTimeFreezesPlaybackAndSeekClamps) {
    player.SetSource(kWelcome);
    player.Play();
    // With a time scale of 0 the ten seconds add nothing to the playback position, but seeking
    // still works.
    rt.GetClock().SetTimeScale(0);
    rt.RunFor(10.0f);
    EXPECT_EQ(ends, 0);
    player.Seek(100);
    EXPECT_DOUBLE_EQ(player.Time(), 8.0);
    player.Seek(-1);
    EXPECT_DOUBLE_EQ(player.Time(), 0.0);
}

TEST_F(VideoPlayerTest, UnreadableSourceReportsAnError) {
    player.SetSource((dir.Path() / "missing.mp4").string());
    player.Play();
    // Setting the source and playing it report the failure once between them.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("missing.mp4"), std::string::npos);
    EXPECT_FALSE(player.IsPlaying());
}

TEST(Mp4Duration, RejectsTruncatedAndForeignBytes) {
    EXPECT_FALSE(Mp4Duration(""));
    EXPECT_FALSE(Mp4Duration("not a video at all"));
    // A box claiming more bytes than there are.
    EXPECT_FALSE(Mp4Duration(std::string("\x00\x00\xff\xffmoov", 8)));
    // A minimal movie header: version 0, time scale 1000, duration 2500.
    std::string mvhd(20, '\0');
    // Big-endian fields: 0x03E8 is 1000 units a second and 0x09C4 is 2500 units, so the length is
    // 2.5 seconds.
    mvhd[14] = 0x03, mvhd[15] = static_cast<char>(0xE8);
    mvhd[18] = 0x09, mvhd[19] = static_cast<char>(0xC4);
    // Sizes include the 8-byte box header: 8 + 20 = 0x1c here, and 8 + 28 = 0x24 for the outer
    // box. The explicit length keeps the zero bytes in the string.
    const std::string box = std::string("\x00\x00\x00\x1cmvhd", 8) + mvhd;
    const std::string moov = std::string("\x00\x00\x00\x24moov", 8) + box;
    EXPECT_EQ(Mp4Duration(moov), 2.5);
}

}  // namespace
}  // namespace engine
