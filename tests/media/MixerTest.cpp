/*
 * Drives the real SDL mixer backend on SDL's dummy audio driver, with clips from files and with
 * streams fed by the test. Playing returns a voice id that the tests later use to ask about,
 * change or stop the sound. Streams are read on the audio thread, so those checks wait for a
 * condition with a time limit instead of expecting it at once.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "WavFile.h"
#include "engine/core/Log.h"
#include "engine/media/AudioStream.h"
#include "engine/media/SdlLibraries.h"
#include "engine/media/SdlMixerBackend.h"
#include "support/TempDir.h"

namespace {

// One second of a quiet square wave, mono 16-bit at 8 kHz.
void WriteWav(const std::filesystem::path& file) {
    std::vector<std::int16_t> samples(8000);
    // The sign flips every 20 samples, so a wave takes 40 samples, or 200 Hz at this rate.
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
    // Built before the constructor body runs and destroyed after the mixer, which is a local of
    // each test.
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
    // A silenced voice still counts as playing, as the check below shows.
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

// A stream of so many frames of a constant sample, counting what the mixer pulled.
class CountedStream : public engine::AudioStream {
  public:
    explicit CountedStream(std::size_t frames) : left_(frames) {}
    std::size_t Read(std::span<std::int16_t> out) override {
        // The buffer is interleaved stereo, so it has room for half as many frames as samples.
        // With 2205 frames left and room for 2048, the first read gives 2048, the next 157 and
        // later ones 0.
        const std::size_t frames = std::min(out.size() / 2, left_);
        std::fill_n(out.begin(), frames * 2, std::int16_t{1000});
        left_ -= frames;
        pulled_ += frames;
        return frames;
    }
    std::size_t Pulled() const { return pulled_; }

  private:
    std::size_t left_;
    // Written on the audio thread and read by the test, hence atomic. left_ is touched only by
    // Read once the stream is playing.
    std::atomic<std::size_t> pulled_ = 0;
};

// Polls every 5 ms for at most 20 seconds. The last call gives the answer, so a condition met just
// at the deadline still counts. It runs on the test's thread, so whatever it reads must be
// readable while audio plays.
bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

// The audio thread pulls a stream until it ends; a stopped one is pulled no more.
TEST_F(MixerTest, StreamsArePulledUntilTheyEndOrStop) {
    engine::SdlMixerBackend mixer(log_);
    // Shared ownership lets the test read the count after the voice has ended.
    auto shortStream = std::make_shared<CountedStream>(2205);  // 50 ms
    // Ten minutes of sound, far longer than the test, so this stream cannot end by itself.
    auto longStream = std::make_shared<CountedStream>(44100 * 600);
    const auto shortVoice = mixer.PlayStream("short", shortStream, 1);
    const auto longVoice = mixer.PlayStream("long", longStream, 0.5f);
    EXPECT_NE(shortVoice, 0u);
    EXPECT_TRUE(mixer.IsPlaying(longVoice));
    ASSERT_TRUE(WaitFor([&] { return !mixer.IsPlaying(shortVoice); }));
    EXPECT_EQ(shortStream->Pulled(), 2205u);
    // Without this wait the stream might be stopped before its first read, and two equal counts of
    // 0 would prove nothing.
    ASSERT_TRUE(WaitFor([&] { return longStream->Pulled() > 0; }));
    mixer.Stop(longVoice);
    EXPECT_FALSE(mixer.IsPlaying(longVoice));
    const std::size_t pulled = longStream->Pulled();
    // Long enough for the audio thread to come back for more if the stream were still attached.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(longStream->Pulled(), pulled);
}

TEST_F(MixerTest, AMissingFilePlaysNothingAndSaysSo) {
    engine::SdlMixerBackend mixer(log_);
    const auto voice = mixer.Play({"gone", dir_.Path() / "gone.wav", 1.0}, 1, false);
    // Play still returns an id for a file that cannot be loaded, and that id can be queried and
    // stopped.
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_TRUE(log_.Contains("Cannot load sound gone"));
    mixer.Stop(voice);  // harmless
}

}  // namespace
