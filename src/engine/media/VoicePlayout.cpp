/*
 * Sorts each speaker's packets by frame number and decodes them only as the mixer asks for sound.
 * Push stores packets; Read lets MixInto resample each speaker, and MixInto calls NextFrame when
 * decoded samples run short. NextFrame then decodes a packet, conceals a gap or lets the speaker
 * fall quiet. The public methods take mutex_, while NextFrame and MixInto rely on Read holding it.
 */
#include "engine/media/VoicePlayout.h"

#include <algorithm>
#include <cmath>

#include "engine/media/MixerFormat.h"
#include "engine/media/VoiceFormat.h"

namespace engine {

namespace {

// Voice-rate samples per mixer frame.
constexpr double kStep = static_cast<double>(voice::kRate) / mixer::kFrequency;

}  // namespace

void VoicePlayout::Push(int speaker, std::string_view frame) {
    const auto decoded = voice::DecodeFrame(frame);
    if (!decoded)
        return;
    std::lock_guard lock(mutex_);
    auto& slot = speakers_[speaker];
    if (!slot)
        slot = std::make_unique<Speaker>();
    // A signed 16-bit difference carries the number past the wrap: with newest 65535, counter 0 is
    // +1 and becomes 65536; a delayed 65534 is then -2 and becomes 65534 again.
    Speaker& s = *slot;
    // The counter wraps; the frame number is the one nearest the newest seen.
    const std::int64_t number =
        s.newest < 0 ? decoded->counter
                     : s.newest + static_cast<std::int16_t>(static_cast<std::uint16_t>(
                                      decoded->counter - static_cast<std::uint16_t>(s.newest)));
    // Before playback starts no turn has passed yet, so frames arriving out of order are all kept
    // and sorted by the map.
    if (s.playing && number < s.next) {
        ++late_;
        return;
    }
    s.newest = std::max(s.newest, number);
    // A duplicate replaces the waiting packet of the same number.
    s.waiting[number] = std::string(decoded->packet);
    while (s.waiting.size() > kMostWaiting) s.waiting.erase(s.waiting.begin());
}

void VoicePlayout::Forget(int speaker) {
    std::lock_guard lock(mutex_);
    speakers_.erase(speaker);
}

std::int64_t VoicePlayout::Concealed() const {
    std::lock_guard lock(mutex_);
    return concealed_;
}

std::int64_t VoicePlayout::Late() const {
    std::lock_guard lock(mutex_);
    return late_;
}

bool VoicePlayout::NextFrame(Speaker& s) {
    if (!s.playing) {
        if (s.waiting.size() < static_cast<std::size_t>(kStartFrames))
            return false;
        s.playing = true;
        s.next = s.waiting.begin()->first;
        s.concealedInRow = 0;
    }
    while (!s.waiting.empty() && s.waiting.begin()->first < s.next)
        s.waiting.erase(s.waiting.begin());
    std::vector<std::int16_t> pcm;
    if (!s.waiting.empty() && s.waiting.begin()->first == s.next) {
        pcm = s.decoder.Decode(s.waiting.begin()->second);
        s.waiting.erase(s.waiting.begin());
        s.concealedInRow = 0;
    } else if (s.concealedInRow < kConcealedFrames) {
        // With frame 10 played and only 15 waiting, 11, 12 and 13 are made up here; at 14 the
        // limit is reached and playback jumps to 15.
        pcm = s.decoder.Conceal();
        ++s.concealedInRow;
        ++concealed_;
    } else if (!s.waiting.empty()) {
        // Too much went missing: play on from the oldest frame that came.
        s.next = s.waiting.begin()->first;
        pcm = s.decoder.Decode(s.waiting.begin()->second);
        s.waiting.erase(s.waiting.begin());
        s.concealedInRow = 0;
    } else {
        // From here the speaker must gather kStartFrames packets again before it sounds.
        s.playing = false;
        return false;
    }
    // A made-up frame uses its turn as well, so the real one counts as late if it still comes.
    ++s.next;
    for (const std::int16_t sample : pcm) s.samples.push_back(sample);
    return true;
}

// Linear interpolation from the voice rate to the mixer's: speech has little above 8 kHz, where
// its faults would be heard.
void VoicePlayout::MixInto(Speaker& s, std::span<std::int32_t> mix) {
    for (std::int32_t& out : mix) {
        // Stays valid while NextFrame runs, as that only appends to samples. Interpolation needs
        // the sample after it too, hence index + 1 in the loop's test.
        auto index = static_cast<std::size_t>(s.position);
        while (index + 1 >= s.samples.size()) {
            if (!NextFrame(s)) {
                // The last sample has no successor to blend with, so it is dropped; the rest of
                // the mix gets nothing from this speaker.
                s.samples.clear();
                s.position = 0;
                return;
            }
        }
        const double fraction = s.position - static_cast<double>(index);
        out += static_cast<std::int32_t>(
            std::lround(s.samples[index] * (1 - fraction) + s.samples[index + 1] * fraction));
        s.position += kStep;
    }
    // Only whole samples are removed: a position of 441.25 leaves 0.25, so the next block
    // continues without a jump.
    const auto used = static_cast<std::size_t>(s.position);
    s.samples.erase(s.samples.begin(), s.samples.begin() + static_cast<std::ptrdiff_t>(used));
    s.position -= static_cast<double>(used);
}

std::size_t VoicePlayout::Read(std::span<std::int16_t> out) {
    const std::size_t frames = out.size() / mixer::kOutputChannels;
    std::lock_guard lock(mutex_);
    mix_.assign(frames, 0);
    for (auto& [id, speaker] : speakers_) MixInto(*speaker, mix_);
    for (std::size_t i = 0; i < frames; ++i) {
        // Voices are summed in 32 bits and limited only here: 30000 + 10000 becomes 32767 instead
        // of wrapping to a negative sample.
        const auto sample = static_cast<std::int16_t>(std::clamp(mix_[i], -32768, 32767));
        for (int channel = 0; channel < mixer::kOutputChannels; ++channel)
            out[i * mixer::kOutputChannels + static_cast<std::size_t>(channel)] = sample;
    }
    return frames;
}

}  // namespace engine
