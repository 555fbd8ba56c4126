/*
 * Plays sounds on a hand-driven clock and compares the WAV file the mixdown writes with samples
 * worked out by hand. Play, Stop and clock advances decide at which frame a sound begins and ends.
 * Heard closes the mixdown and reads the file back, so it comes last in a test. The file is
 * interleaved stereo: frame n sits at samples 2n and 2n + 1.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "WavFile.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/media/MixdownAudioBackend.h"
#include "support/TempDir.h"

namespace engine {
namespace {

constexpr int kRate = mixer::kFrequency;

// Interleaved stereo frames: left rises from `first`, right mirrors it.
std::vector<std::int16_t> Ramp(int frames, int first) {
    // Ramp(100, 1000) gives 1000, -1000, 1001, -1001 and so on up to 1099, -1099. No sample is
    // zero, so sounding samples can be counted, and each frame can be told from its neighbours.
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(static_cast<std::int16_t>(first + i));
        samples.push_back(static_cast<std::int16_t>(-(first + i)));
    }
    return samples;
}

std::vector<std::int16_t> Frames(const std::vector<std::int16_t>& samples, std::int64_t from,
                                 std::int64_t count) {
    // Positions are in frames, two samples each: from 22050, count 100 copies samples 44100 to
    // 44299.
    return {samples.begin() + from * 2, samples.begin() + (from + count) * 2};
}

class MixdownTest : public testing::Test {
  protected:
    MixdownTest() {
        log_.SetEcho(false);
        log_.SetCapture(true);
        test::WriteWav(dir_.Path() / "beep.wav", kRate, 2, beep_);
        // 200 samples are 100 stereo frames, the same length as the beep.
        test::WriteWav(dir_.Path() / "loud.wav", kRate, 2, std::vector<std::int16_t>(200, 30000));
    }
    AudioClip Clip(const char* name) {
        return {name, dir_.Path() / (std::string(name) + ".wav"), 0};
    }
    // Ends the mixdown and reads its file.
    std::vector<std::int16_t> Heard() {
        // Destroying the backend finishes the file before it is read. The mixdown must not be used
        // after this.
        mixdown_.reset();
        const auto wav = test::ReadWav(file_);
        EXPECT_TRUE(wav);
        return wav ? wav->samples : std::vector<std::int16_t>{};
    }

    ::fairo::testing::TempDir dir_;
    // The clock, log and path are declared before mixdown_ because its initialiser uses them, and
    // so they also outlive it.
    Clock clock_;
    Log log_;
    const std::vector<std::int16_t> beep_ = Ramp(100, 1000);
    std::filesystem::path file_ = dir_.Path() / "heard.wav";
    std::optional<MixdownAudioBackend> mixdown_{std::in_place, clock_, log_, file_};
};

// Each sound starts at the frame of the moment it was played, at its volume, and the rest is
// silence; the file is whole while the run goes.
TEST_F(MixdownTest, SoundsStartWhenPlayedAtTheirVolume) {
    // Half a second is 22050 frames at 44100 a second, and the next quarter brings the second beep
    // to frame 33075.
    clock_.Advance(0.5f);
    mixdown_->Play(Clip("beep"), 1, false);
    clock_.Advance(0.25f);
    mixdown_->Play(Clip("beep"), 0.5f, false);
    mixdown_->Flush();
    // 0.75 seconds of sound are in the file so far. The second beep starts right at that end and
    // is not in it yet.
    EXPECT_EQ(test::ReadWav(file_)->samples.size(), 33075u * 2);
    clock_.Advance(0.25f);

    const auto heard = Heard();
    ASSERT_EQ(heard.size(), 44100u * 2);
    EXPECT_EQ(Frames(heard, 22050, 100), beep_);
    std::vector<std::int16_t> half;
    // Half volume is 64 steps of 128, and integer division drops the fraction: 1001 becomes 500
    // and -1001 becomes -500.
    for (std::int16_t s : beep_) half.push_back(static_cast<std::int16_t>(s * 64 / 128));
    EXPECT_EQ(Frames(heard, 33075, 100), half);
    const auto loud = std::count_if(heard.begin(), heard.end(), [](auto s) { return s != 0; });
    // Two beeps of 100 frames on two channels. Anything more would be sound where silence belongs.
    EXPECT_EQ(loud, 400);
}

// Sounds at once add up, clipped at the loudest a sample holds, as the window's mixer does.
TEST_F(MixdownTest, SoundsAtOnceAddUpAndClip) {
    mixdown_->Play(Clip("beep"), 1, false);
    mixdown_->Play(Clip("loud"), 1, false);
    mixdown_->Play(Clip("loud"), 1, false);
    clock_.Advance(0.01f);
    const auto heard = Heard();
    // 1000 + 30000 + 30000 is 61000, which is held at the 16-bit maximum.
    EXPECT_EQ(heard[0], 32767);
    EXPECT_EQ(heard[1], 32767);  // -1000 + 30000 + 30000
    // Sample 200 is frame 100, the first after all three clips have ended.
    EXPECT_EQ(heard[200], 0);
}

TEST_F(MixdownTest, ALoopPlaysUntilStoppedAndOthersEndWithTheirLength) {
    const VoiceId loop = mixdown_->Play(Clip("beep"), 1, true);
    // Volume 0 lets this voice run its course without disturbing the samples of the loop.
    const VoiceId once = mixdown_->Play(Clip("beep"), 0, false);
    clock_.Advance(0.002f);  // 88 frames
    EXPECT_TRUE(mixdown_->IsPlaying(once));
    // 176 frames in all, past the 100 of the clip.
    clock_.Advance(0.002f);
    EXPECT_FALSE(mixdown_->IsPlaying(once));
    EXPECT_TRUE(mixdown_->IsPlaying(loop));
    clock_.Advance(0.006f);  // 441 frames in all
    mixdown_->Stop(loop);
    EXPECT_FALSE(mixdown_->IsPlaying(loop));
    clock_.Advance(0.01f);

    const auto heard = Heard();
    // The loop restarts every 100 frames, so frame 250 holds 1050 again.
    for (int i = 0; i < 441; ++i) ASSERT_EQ(heard[i * 2], 1000 + i % 100) << i;
    EXPECT_TRUE(std::all_of(heard.begin() + 441 * 2, heard.end(), [](auto s) { return s == 0; }));
}

// Clips of other formats are converted as the window converts them: an 8 kHz mono half second
// plays for a half second on both channels.
TEST_F(MixdownTest, ClipsAreConvertedToTheMixersFormat) {
    test::WriteWav(dir_.Path() / "low.wav", 8000, 1, std::vector<std::int16_t>(4000, 1000));
    mixdown_->Play(Clip("low"), 1, false);
    clock_.Advance(1);
    const auto heard = Heard();
    const auto sounding = std::count_if(heard.begin(), heard.end(), [](auto s) { return s != 0; });
    // The count covers both channels, hence the halving. The margin leaves room for the resampler
    // at the sound's edges.
    EXPECT_NEAR(sounding / 2, kRate / 2, 100);
    // A quarter second in is the middle of the sound, away from those edges.
    EXPECT_EQ(heard[kRate / 4 * 2], heard[kRate / 4 * 2 + 1]);
    EXPECT_NEAR(heard[kRate / 4 * 2], 1000, 10);
}

TEST_F(MixdownTest, AtMostTheMixersChannelsPlayAndUnreadableClipsNone) {
    std::vector<VoiceId> voices;
    // Looping voices do not end by themselves, so every channel stays taken.
    for (int i = 0; i < mixer::kVoices; ++i)
        voices.push_back(mixdown_->Play(Clip("beep"), 1, true));
    const VoiceId dropped = mixdown_->Play(Clip("beep"), 1, true);
    EXPECT_FALSE(mixdown_->IsPlaying(dropped));
    EXPECT_TRUE(log_.Contains("No free audio channel for beep"));
    mixdown_->Stop(voices[5]);
    EXPECT_TRUE(mixdown_->IsPlaying(mixdown_->Play(Clip("beep"), 1, true)));
    // Neither the refused voice nor the one that took the freed channel may have pushed out
    // another.
    EXPECT_TRUE(std::ranges::all_of(
        voices, [&](VoiceId v) { return v == voices[5] || mixdown_->IsPlaying(v); }));

    const VoiceId gone = mixdown_->Play(Clip("gone"), 1, false);
    EXPECT_FALSE(mixdown_->IsPlaying(gone));
    EXPECT_TRUE(log_.Contains("Cannot load sound gone"));
}

}  // namespace
}  // namespace engine
