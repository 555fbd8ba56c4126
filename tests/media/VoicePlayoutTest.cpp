// The voice path without a network: a tone encoded frame by frame and fed to the playout in
// the orders a network delivers (in order, shuffled within the buffer, with a frame lost, across
// the counter's wrap, with a straggler) plays back as the tone, with the missing frame made up
// and the straggler dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/media/MixerFormat.h"
#include "engine/media/VoiceCodec.h"
#include "engine/media/VoiceFormat.h"
#include "engine/media/VoicePlayout.h"
#include "support/ToneCheck.h"

namespace engine {
namespace {

constexpr double kTone = 440;
constexpr int kFrames = 50;  // a second

// The tone's frames as sent, counted from `first`.
std::vector<std::string> ToneFrames(std::uint16_t first) {
    VoiceEncoder encoder;
    std::vector<std::string> frames;
    std::vector<std::int16_t> samples(voice::kFrameSamples);
    for (int f = 0; f < kFrames; ++f) {
        for (int i = 0; i < voice::kFrameSamples; ++i) {
            const double t = static_cast<double>(f * voice::kFrameSamples + i) / voice::kRate;
            samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
                std::lround(9000 * std::sin(2 * std::numbers::pi * kTone * t)));
        }
        frames.push_back(
            voice::EncodeFrame(static_cast<std::uint16_t>(first + f), encoder.Encode(samples)));
    }
    return frames;
}

// Mono, full scale 1, of what the playout gives in mixer blocks of 20 ms.
std::vector<float> Play(VoicePlayout& playout, int blocks) {
    std::vector<float> heard;
    std::vector<std::int16_t> block(mixer::kFrequency / 50 * mixer::kOutputChannels);
    for (int b = 0; b < blocks; ++b) {
        EXPECT_EQ(playout.Read(block), block.size() / mixer::kOutputChannels);
        for (std::size_t i = 0; i < block.size(); i += mixer::kOutputChannels)
            heard.push_back(block[i] / 32768.0f);
    }
    return heard;
}

struct Delivery {
    const char* what;
    std::uint16_t first;
    // The frames' indices in the order they arrive, a mixer block of 20 ms after each.
    std::vector<int> order;
    std::int64_t concealed;
    std::int64_t late;
};

std::vector<int> InOrder(std::initializer_list<int> skip = {}) {
    std::vector<int> order;
    for (int f = 0; f < kFrames; ++f)
        if (std::find(skip.begin(), skip.end(), f) == skip.end())
            order.push_back(f);
    return order;
}

TEST(VoicePlayoutTest, ATonePlaysBackWhateverOrderItsFramesCameIn) {
    std::vector<int> shuffled = InOrder();
    for (std::size_t i = 2; i + 1 < shuffled.size(); i += 4)
        std::swap(shuffled[i], shuffled[i + 1]);
    std::vector<int> straggler = InOrder({20});
    straggler.insert(straggler.begin() + 30, 20);  // long after its turn
    const Delivery cases[] = {
        {"in order", 0, InOrder(), 0, 0},     {"pairs swapped", 0, shuffled, 0, 0},
        {"one lost", 0, InOrder({25}), 1, 0}, {"across the counter's wrap", 65530, InOrder(), 0, 0},
        {"a straggler", 0, straggler, 1, 1},
    };
    for (const Delivery& delivery : cases) {
        SCOPED_TRACE(delivery.what);
        const std::vector<std::string> frames = ToneFrames(delivery.first);
        VoicePlayout playout;
        std::vector<float> heard;
        for (std::size_t i = 0; i < delivery.order.size(); ++i) {
            playout.Push(3, frames[static_cast<std::size_t>(delivery.order[i])]);
            // The mixer takes 20 ms for every frame that comes, once the buffer has filled.
            if (i >= VoicePlayout::kStartFrames) {
                const auto block = Play(playout, 1);
                heard.insert(heard.end(), block.begin(), block.end());
            }
        }
        const auto rest = Play(playout, 15);
        heard.insert(heard.end(), rest.begin(), rest.end());
        // Once the frames ran out the codec made up a few more, fading out.
        EXPECT_EQ(playout.Concealed(), delivery.concealed + VoicePlayout::kConcealedFrames);
        EXPECT_EQ(playout.Late(), delivery.late);
        // Past the codec's start, the tone throughout its second, without a gap.
        const std::span<const float> middle = std::span<const float>(heard).subspan(
            mixer::kFrequency / 10, mixer::kFrequency * 7 / 10);
        EXPECT_NEAR(fairo::testing::DominantFrequency(middle, mixer::kFrequency), kTone, 5);
        for (std::size_t at = 0; at + 441 <= middle.size(); at += 441)
            ASSERT_GT(fairo::testing::Level(middle.subspan(at, 441)), 0.02) << "silent at " << at;
        // And then quiet: the speaker stopped.
        EXPECT_LT(fairo::testing::Level(std::span<const float>(heard).last(mixer::kFrequency / 10)),
                  0.001);
    }
}

TEST(VoicePlayoutTest, SpeakersAreMixedAndAForgottenOneFallsSilent) {
    const std::vector<std::string> frames = ToneFrames(0);
    VoicePlayout playout;
    for (int f = 0; f < 4; ++f) {
        playout.Push(1, frames[static_cast<std::size_t>(f)]);
        playout.Push(2, frames[static_cast<std::size_t>(f)]);
    }
    const auto both = Play(playout, 2);
    playout.Forget(2);
    const auto one = Play(playout, 1);
    // The same tone from two speakers, in step, is twice as loud as one.
    EXPECT_NEAR(fairo::testing::Level(std::span<const float>(both).last(441)),
                2 * fairo::testing::Level(one), 0.02);
}

}  // namespace
}  // namespace engine
