// The listening side of voice: every speaker's frames, each speaker with a small jitter buffer
// and a decoder of its own, decoded, made up by the codec where a frame is missing, and mixed
// together as one stream in the mixer's format. Frames come in on the main thread; the mixer
// pulls on its own thread (or the main thread, for a mixdown), so the buffers sit behind a
// mutex.
//
// A speaker starts to sound once kStartFrames frames wait (a 40 ms buffer against uneven
// arrival), takes one frame every 20 ms, makes up at most kConcealedFrames missing ones in a
// row and then falls quiet until frames wait again. A frame that comes after its turn is
// dropped; past kMostWaiting waiting frames the oldest go, so a speaker never lags far behind.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/AudioStream.h"
#include "engine/media/VoiceCodec.h"

namespace engine {

class VoicePlayout : public AudioStream {
  public:
    static constexpr int kStartFrames = 2;
    static constexpr int kConcealedFrames = 3;
    static constexpr std::size_t kMostWaiting = 10;

    // A frame (VoiceFormat.h) of this speaker.
    void Push(int speaker, std::string_view frame);
    // The speaker is gone: its buffer and decoder go too.
    void Forget(int speaker);

    // Never ends: silence while nobody speaks.
    std::size_t Read(std::span<std::int16_t> out) override;

    // Frames made up for missing ones, and frames dropped for coming too late, so far.
    std::int64_t Concealed() const;
    std::int64_t Late() const;

  private:
    struct Speaker {
        VoiceDecoder decoder;
        std::map<std::int64_t, std::string> waiting;  // packets by frame number
        std::int64_t newest = -1;                     // the highest frame number seen
        std::int64_t next = 0;                        // the frame number to play next
        bool playing = false;
        int concealedInRow = 0;
        std::vector<float> samples;  // decoded, at the voice rate, not yet mixed
        double position = 0;         // into `samples`, in voice-rate samples
    };

    // Appends the speaker's next 20 ms to its samples; false when it has fallen quiet.
    bool NextFrame(Speaker& speaker);
    void MixInto(Speaker& speaker, std::span<std::int32_t> mix);

    mutable std::mutex mutex_;
    std::map<int, std::unique_ptr<Speaker>> speakers_;
    std::vector<std::int32_t> mix_;
    std::int64_t concealed_ = 0;
    std::int64_t late_ = 0;
};

}  // namespace engine
