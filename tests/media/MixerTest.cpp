#include <cstdint>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "../engine/TempDir.h"
#include "engine/core/Log.h"
#include "engine/media/SdlLibraries.h"
#include "engine/media/SdlMixerBackend.h"

namespace {

// One second of a quiet square wave, mono 16-bit at 8 kHz.
void WriteWav(const std::filesystem::path& file) {
    auto u32 = [](std::ofstream& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::ofstream& out, std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = rate;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    u32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, rate);
    u32(out, rate * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(out, (i / 20) % 2 ? 2000 : 0xF830);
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

    engine::test::TempDir dir_;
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
