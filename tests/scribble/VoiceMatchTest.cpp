// Voice in a match against the real fairo-server: a tone as one app's microphone is what
// another app hears, muting silences it and unmuting brings it back, and every roster shows the
// speaker speaking while it talks, whoever is master. The apps run in real time here, as voice
// does, each step of 1/60 s waiting for the wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include "MatchFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioService.h"
#include "engine/media/MixdownAudioBackend.h"
#include "engine/media/VoiceFormat.h"
#include "engine/media/VoiceService.h"
#include "engine/media/WavWriter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "scribble/PlayerListEntry.h"
#include "support/ToneCheck.h"

namespace fairo::testing {
namespace {

constexpr double kTone = 440;

class VoiceMatchTest : public MatchFixture {
  protected:
    // A WAV file of `toneSeconds` of the tone and then `quietSeconds` of silence, at the voice
    // rate.
    std::filesystem::path ToneFile(double toneSeconds, double quietSeconds) {
        const auto file = files_.Path() / "tone.wav";
        engine::WavWriter wav(file, engine::voice::kRate, 1);
        std::vector<std::int16_t> samples;
        const int tone = static_cast<int>(toneSeconds * engine::voice::kRate);
        const int all = tone + static_cast<int>(quietSeconds * engine::voice::kRate);
        for (int i = 0; i < all; ++i)
            samples.push_back(
                i < tone
                    ? static_cast<std::int16_t>(std::lround(
                          9000 * std::sin(2 * std::numbers::pi * kTone * i / engine::voice::kRate)))
                    : std::int16_t{0});
        wav.Write(samples);
        wav.Flush();
        return file;
    }

    // Three apps in one room: the master (actor 1), who records what it hears; the speaker
    // (actor 2, not master), whose microphone is `microphone`; and a third (actor 3).
    void Start(const std::filesystem::path& microphone) {
        MatchApp& listener = Add(1);
        auto mixdown = std::make_unique<engine::MixdownAudioBackend>(
            listener.runtime->GetClock(), listener.runtime->GetLog(), heard_);
        mixdown_ = mixdown.get();
        listener.runtime->GetService<engine::AudioService>().SetBackend(std::move(mixdown));
        Enter(listener);
        MatchApp& speaker = Add(2);
        speaker.runtime->GetService<engine::VoiceService>().UseMicrophoneFile(microphone);
        Enter(speaker);
        Join(3);
    }

    MatchApp& Listener() { return App(0); }
    MatchApp& Speaker() { return App(1); }

    // Steps every app in real time until the condition holds; the listener's mixdown is
    // written after every frame.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds))
                return false;
            for (const auto& app : apps) app->runtime->Step(kMatchFrame);
            mixdown_->Flush();
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        return true;
    }

    void RunFor(double seconds) {
        const double end = Listener().Now() + seconds;
        RunUntil([&] { return Listener().Now() >= end; }, seconds + 30);
    }

    // The listener's last `seconds` of sound.
    std::vector<float> LastHeard(double seconds) {
        const auto sound = ReadWavMono(heard_);
        if (!sound)
            return {};
        const auto count = static_cast<std::size_t>(seconds * sound->rate);
        const std::size_t from = sound->samples.size() > count ? sound->samples.size() - count : 0;
        return {sound->samples.begin() + static_cast<std::ptrdiff_t>(from), sound->samples.end()};
    }

    // The speaker's own microphone toggle, as a finger switches it.
    void SwitchMute(bool on) {
        PlayerListEntry* row = Speaker().Match()->Row(Speaker().Actor());
        ASSERT_NE(row, nullptr);
        row->MicToggle.Get()->SetIsOn(on);
    }

    bool ShownSpeaking(MatchApp& viewer, int actor) {
        const PlayerListEntry* row = viewer.Match()->Row(actor);
        const engine::Image* mark = row ? row->SpeakingIndicator.Get() : nullptr;
        return mark && mark->color == PlayerListEntry::kSpeakingColor;
    }

    TempDir files_;
    std::filesystem::path heard_ = files_.Path() / "heard.wav";
    engine::MixdownAudioBackend* mixdown_ = nullptr;  // owned by the listener's audio service
};

TEST_F(VoiceMatchTest, ASpeakersToneIsHeardUntilMutedAndAgainOnceUnmuted) {
    Start(ToneFile(1, 0));
    RunFor(2);
    const std::vector<float> talking = LastHeard(1);
    ASSERT_FALSE(talking.empty());
    EXPECT_GT(Level(talking), 0.05);
    EXPECT_NEAR(DominantFrequency(talking, engine::mixer::kFrequency), kTone, 5);

    SwitchMute(true);
    RunFor(1.5);
    // Past the frames already on their way, nothing.
    EXPECT_LT(Level(LastHeard(1)), 0.001);

    SwitchMute(false);
    RunFor(1.5);
    const std::vector<float> again = LastHeard(1);
    EXPECT_GT(Level(again), 0.05);
    EXPECT_NEAR(DominantFrequency(again, engine::mixer::kFrequency), kTone, 5);
}

TEST_F(VoiceMatchTest, EveryRosterShowsANonMasterSpeakingWhileItTalksAndNotAfter) {
    // A second of tone, then quiet for longer than the pause that ends speaking.
    Start(ToneFile(1, 3));
    const int speaker = Speaker().Actor();
    ASSERT_NE(speaker, 1);
    EXPECT_TRUE(RunUntil([&] {
        return ShownSpeaking(Listener(), speaker) && ShownSpeaking(App(2), speaker) &&
               ShownSpeaking(Speaker(), speaker);
    })) << "the speaker never showed as speaking";
    EXPECT_FALSE(ShownSpeaking(Speaker(), 1));
    EXPECT_TRUE(RunUntil([&] {
        return !ShownSpeaking(Listener(), speaker) && !ShownSpeaking(App(2), speaker) &&
               !ShownSpeaking(Speaker(), speaker);
    })) << "the speaker still shows as speaking";
}

}  // namespace
}  // namespace fairo::testing
