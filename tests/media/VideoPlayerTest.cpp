#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PixelProbe.h"
#include "WavFile.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/HeadlessAudioBackend.h"
#include "engine/media/MixdownAudioBackend.h"
#include "engine/media/OffscreenCanvas.h"
#include "engine/media/SdlLibraries.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/UiRect.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using fairo::test::Near;
using fairo::test::PixelAt;
using fairo::test::Rgb;

// Two seconds at 25 pictures a second: red for the first, blue for the second, and a 1 kHz
// tone throughout (scripts/make-videos).
const std::filesystem::path kClip =
    std::filesystem::path(FAIRO_MEDIA_FIXTURES) / "red-blue-tone.mp4";
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

class VideoPlayerTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { sdl_ = std::make_unique<SdlLibraries>(VideoMode::Headless); }
    static void TearDownTestSuite() { sdl_.reset(); }

    VideoPlayerTest() {
        SceneObject& screen = rt.CurrentScene().CreateObject("Video");
        screen.AddComponent<UiRect>().Stretch({0, 0}, {1, 1});
        player = &screen.AddComponent<VideoPlayer>();
        player->OnEnd([this] { ++ends; });
        player->OnError([this](const std::string& e) { errors.push_back(e); });
    }

    // The colour in the middle of the screen as a screenshot would have it now.
    Rgb Middle() {
        canvas.Draw();
        return PixelAt(canvas.Surface(), canvas.Surface().w / 2, canvas.Surface().h / 2);
    }

    // A copy of the clip's first `bytes` bytes.
    std::string Truncated(std::size_t bytes) {
        std::ifstream in(kClip, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), {});
        const auto file = dir.Path() / ("cut-" + std::to_string(bytes) + ".mp4");
        std::ofstream(file, std::ios::binary) << data.substr(0, bytes);
        return file.string();
    }

    static inline std::unique_ptr<SdlLibraries> sdl_;
    fairo::testing::TempDir dir;
    Runtime rt{{.dataDir = dir.Path(), .assetsDir = FAIRO_ASSETS_DIR, .echoLog = false}};
    OffscreenCanvas canvas{rt};
    VideoPlayer* player = nullptr;
    int ends = 0;
    std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, ShowsTheRightPictureAtEachTimeAndSeeksAtOnce) {
    bool ready = false;
    player->OnReady([&] { ready = true; });
    player->SetSource(kClip.string());
    player->Play();
    ASSERT_TRUE(ready);
    EXPECT_NEAR(player->Length(), 2.0, 0.05);
    rt.RunFor(0.5f);
    EXPECT_TRUE(Near(Middle(), kRed)) << Middle().r << "," << Middle().g << "," << Middle().b;
    // The picture shown is the one due at the player's time, the same in every run.
    ASSERT_TRUE(player->Frame());
    EXPECT_NEAR(player->Frame()->time, std::floor(player->Time() * 25) / 25, 1e-6);
    rt.RunFor(1.0f);
    EXPECT_TRUE(Near(Middle(), kBlue));

    player->Seek(0.25);
    EXPECT_TRUE(Near(Middle(), kRed));
    player->Seek(1.5);
    EXPECT_TRUE(Near(Middle(), kBlue));
    EXPECT_DOUBLE_EQ(player->Time(), 1.5);
    player->Pause();
    player->Seek(0.9);
    EXPECT_TRUE(Near(Middle(), kRed));
    rt.RunFor(1.0f);
    EXPECT_TRUE(Near(Middle(), kRed));  // paused: it stays
    EXPECT_TRUE(errors.empty());
}

// Runs of fixed frames wait for the decoder, so a second run shows the very same picture at
// every frame, however busy the machine is.
TEST_F(VideoPlayerTest, RunsOfFixedFramesShowTheSamePictures) {
    fairo::testing::TempDir other;
    Runtime second{{.dataDir = other.Path(), .echoLog = false}};
    VideoPlayer& twin = second.CurrentScene().CreateObject("Video").AddComponent<VideoPlayer>();
    for (VideoPlayer* p : {player, &twin}) {
        p->SetSource(kClip.string());
        p->Play();
    }
    for (int frame = 0; frame < 130; ++frame) {
        rt.Step(1.0f / 60);
        second.Step(1.0f / 60);
        ASSERT_TRUE(player->Frame() && twin.Frame());
        ASSERT_EQ(player->Frame()->time, twin.Frame()->time) << frame;
        ASSERT_EQ(player->Frame()->pixels, twin.Frame()->pixels) << frame;
    }
}

TEST_F(VideoPlayerTest, EndsOncePerPlaybackAndPlaysAgainFromTheStart) {
    player->SetSource(kClip.string());
    player->Play();
    rt.RunFor(1.0f);
    player->Pause();
    rt.RunFor(3.0f);
    EXPECT_NEAR(player->Time(), 1.0, 0.05);
    player->Play();
    rt.RunFor(1.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    rt.RunFor(1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Near(Middle(), kBlue));  // the last picture stays

    player->Play();
    rt.RunFor(0.3f);
    EXPECT_TRUE(Near(Middle(), kRed));
    rt.RunFor(2.0f);
    EXPECT_EQ(ends, 2);
    // Seeking back into an ended video and playing plays that part again, ending once more.
    player->Seek(1.8);
    player->Play();
    rt.RunFor(0.5f);
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, FrozenTimeFreezesPlaybackAndSeekClamps) {
    player->SetSource(kClip.string());
    player->Play();
    rt.GetClock().SetTimeScale(0);
    rt.RunFor(5.0f);
    EXPECT_EQ(ends, 0);
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
    player->Seek(100);
    EXPECT_DOUBLE_EQ(player->Time(), player->Length());
    player->Seek(-1);
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
}

// Broken sources raise the error event once, with the decoder's words, and nothing else
// happens: no end, no picture, no crash, and the player can be given another source.
TEST_F(VideoPlayerTest, MissingAndTruncatedSourcesRaiseTheErrorEvent) {
    const std::size_t size = std::filesystem::file_size(kClip);
    const struct {
        std::string source;
        std::string says;
    } cases[] = {
        {(dir.Path() / "missing.mp4").string(), "No such file or directory"},
        {Truncated(0), "Invalid data"},
        {Truncated(1500), ""},                    // inside the index
        {Truncated(size * 6 / 10), "truncated"},  // pictures stop at about a second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        errors.clear();
        ends = 0;
        player->SetSource(c.source);
        player->Play();
        rt.RunFor(2.5f);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.source), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        EXPECT_EQ(ends, 0);
        EXPECT_FALSE(player->IsPlaying());
    }
    player->SetSource(kClip.string());
    player->Play();
    rt.RunFor(0.2f);
    EXPECT_TRUE(Near(Middle(), kRed));
}

// The sound goes to the audio backend: a mixdown hears the 1 kHz tone, and the picture keeps
// the sound's time.
TEST_F(VideoPlayerTest, TheSoundIsMixedAndThePictureFollowsIt) {
    const auto file = dir.Path() / "heard.wav";
    rt.GetService<AudioService>().SetBackend(
        std::make_unique<MixdownAudioBackend>(rt.GetClock(), rt.GetLog(), file));
    player->SetSource(kClip.string());
    player->Play();
    for (int i = 0; i < 90; ++i) {
        rt.Step(1.0f / 60);
        static_cast<MixdownAudioBackend&>(rt.GetService<AudioService>().Backend()).Flush();
    }
    EXPECT_NEAR(player->Time(), 1.5, 0.05);
    EXPECT_TRUE(Near(Middle(), kBlue));
    for (int i = 0; i < 60; ++i) {
        rt.Step(1.0f / 60);
        static_cast<MixdownAudioBackend&>(rt.GetService<AudioService>().Backend()).Flush();
    }
    EXPECT_EQ(ends, 1);
    rt.GetService<AudioService>().SetBackend(std::make_unique<HeadlessAudioBackend>(rt.GetClock()));

    const auto wav = test::ReadWav(file);
    ASSERT_TRUE(wav);
    const std::vector<std::int16_t>& s = wav->samples;
    ASSERT_GT(s.size(), 2u * 44100 * 2);
    // Half a second from 0.25 s: a tone of 1000 crossings upward a second, loud throughout.
    int crossings = 0;
    double energy = 0;
    const int from = 11025;
    const int count = 22050;
    for (int i = from; i < from + count; ++i) {
        const int left = s[2 * i];
        energy += static_cast<double>(left) * left;
        if (s[2 * (i - 1)] < 0 && left >= 0)
            ++crossings;
    }
    EXPECT_NEAR(crossings, 500, 5);
    EXPECT_GT(std::sqrt(energy / count), 2000);
    // And silence once the video has ended.
    EXPECT_EQ(std::count(s.end() - 2000, s.end(), 0), 2000);
}

}  // namespace
}  // namespace engine
