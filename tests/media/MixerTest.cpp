#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "WavFile.h"
#include "engine/core/Log.h"
#include "engine/media/SdlLibraries.h"
#include "engine/media/SdlMixerBackend.h"
#include "support/TempDir.h"

namespace {

// One second of a quiet square wave, mono 16-bit at 8 kHz.
void WriteWav(const std::filesystem::path& file) {
    std::vector<std::int16_t> samples(8000);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 2000 : -2000;
    engine::test::WriteWav(file, 8000, 1, samples);
}

class MixerTest : public testing::Test {
  protected:
    MixerTest() {
        // No sound card is needed: SDL's dummy driver consumes the sound.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        log_.SetEcho(false);
        log_.SetCapture(true);
        WriteWav(dir_.Path() / "tone.wav");
    }

    ::fairo::testing::TempDir dir_;
    engine::Log log_;
    engine::SdlLibraries sdl_{engine::VideoMode::Headless};
};

TEST_F(MixerTest, PlaysStopsAndForgetsVoices) {
    engine::SdlMixerBackend mixer(log_);
    const engine::AudioClip tone{"tone", dir_.Path() / "tone.wav", 1.0};
    const auto once = mixer.Play(tone, 0.5f, false);
    const auto looping = mixer.Play(tone, 2.0f, true);
    EXPECT_NE(once, looping);
    EXPECT_TRUE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looping));
    mixer.SetVolume(looping, 0);
    mixer.Stop(once);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looping));
    // A new voice may take the freed channel; the stopped one stays stopped.
    const auto next = mixer.Play(tone, 1, false);
    EXPECT_TRUE(mixer.IsPlaying(next));
    EXPECT_FALSE(mixer.IsPlaying(once));
    mixer.Stop(looping);
    EXPECT_FALSE(mixer.IsPlaying(looping));
}

TEST_F(MixerTest, AMissingFilePlaysNothingAndSaysSo) {
    engine::SdlMixerBackend mixer(log_);
    const auto voice = mixer.Play({"gone", dir_.Path() / "gone.wav", 1.0}, 1, false);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_TRUE(log_.Contains("Cannot load sound gone"));
    mixer.Stop(voice);  // harmless
}

}  // namespace
