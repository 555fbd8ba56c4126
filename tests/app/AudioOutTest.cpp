#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../media/WavFile.h"
#include "app/CommandLine.h"
#include "app/HeadlessShell.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MixerFormat.h"
#include "support/TempDir.h"

namespace {

// A chime no other sound resembles: 2000 stereo frames of a fixed pseudo-random pattern.
std::vector<std::int16_t> Chime() {
    std::vector<std::int16_t> samples;
    std::uint32_t state = 12345;
    for (int i = 0; i < 4000; ++i) {
        state = state * 1103515245u + 12345u;
        samples.push_back(static_cast<std::int16_t>((state >> 16) % 20000) - 10000);
    }
    return samples;
}

class AudioOutTest : public testing::Test {
  protected:
    AudioOutTest() {
        std::filesystem::create_directories(dir_.Path() / "assets" / "booth");
        engine::test::WriteWav(dir_.Path() / "assets" / "booth" / "chime.wav",
                               engine::mixer::kFrequency, engine::mixer::kOutputChannels, chime_);
    }

    // A headless run of 30 frames of a booth whose speaker plays the chime as it starts.
    std::string Run(const std::string& name) {
        engine::Runtime runtime({.dataDir = dir_.Path() / "data",
                                 .assetsDir = dir_.Path() / "assets",
                                 .echoLog = false});
        runtime.RegisterScene("Booth", [](engine::Scene& scene) {
            scene.GetRuntime().GetService<engine::AudioService>().AddClip("booth/chime");
            auto& speaker = scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
            speaker.clip = "booth/chime";
            speaker.playOnStart = true;
        });
        runtime.LoadScene("Booth");
        fairo::AppOptions options;
        options.headless = true;
        options.frames = 30;
        options.audioOut = dir_.Path() / name;
        EXPECT_EQ(fairo::RunHeadless(runtime, options, {}), 0);
        return options.audioOut;
    }

    ::fairo::testing::TempDir dir_;
    const std::vector<std::int16_t> chime_ = Chime();
};

// What a person would hear is in the file: the chime, sample for sample, from the frame the
// speaker started, and silence around it; and a run of fixed frames writes the same bytes again.
TEST_F(AudioOutTest, ThePlayedSoundIsInTheFileAndRunsRepeatExactly) {
    const auto wav = engine::test::ReadWav(Run("first.wav"));
    ASSERT_TRUE(wav);
    const std::vector<std::int16_t>& heard = wav->samples;
    // The two opening frames and the 30 of the run, at 1/60 s each.
    EXPECT_EQ(heard.size(), 32u * 735 * 2);
    const auto found = std::search(heard.begin(), heard.end(), chime_.begin(), chime_.end());
    ASSERT_NE(found, heard.end());
    // The speaker starts on the second frame, whose clock reads two frames of time.
    EXPECT_EQ((found - heard.begin()) / 2, 2 * 735);
    const auto sounding = std::count_if(heard.begin(), heard.end(), [](auto s) { return s != 0; });
    EXPECT_EQ(sounding, std::count_if(chime_.begin(), chime_.end(), [](auto s) { return s != 0; }));

    auto bytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(Run("second.wav")), bytes(dir_.Path() / "first.wav"));
}

}  // namespace
