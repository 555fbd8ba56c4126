// Decodes one video on a thread of its own with FFmpeg: pictures converted once to the
// renderer's texture format and kept in a short queue, sound resampled to the mixer's format in
// a buffer of about a second. The thread reads ahead only as far as those two bounds allow and
// then waits for the player to take what it has made. Opening, reading and seeking all happen on
// that thread; the caller's thread only takes pictures and sound and never blocks unless it asks
// to wait (a run of fixed frames waits so that it shows the same picture at the same time).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "engine/core/ByteSource.h"
#include "engine/media/VideoFrame.h"

namespace engine {

class VideoDecoder {
  public:
    struct Info {
        double length = 0;         // seconds; 0 when the container does not say
        double frameDuration = 0;  // seconds a picture shows
        int width = 0;
        int height = 0;
        bool hasAudio = false;
    };
    enum class State { Opening, Ready, Failed };

    // Starts opening `source`, a local file, or, with `bytes`, the media those bytes hold
    // (`source` then only names it in messages).
    explicit VideoDecoder(std::string source, std::unique_ptr<ByteSource> bytes = nullptr);
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;
    // Makes whatever the thread is blocked in return, and joins it.
    ~VideoDecoder();

    // Waits up to `timeout` for the opening to end; zero only looks.
    State WaitOpened(std::chrono::milliseconds timeout);
    // Valid once Ready.
    const Info& GetInfo() const { return info_; }
    // Why the video cannot be opened or read further (FFmpeg's own words), once it happened.
    std::optional<std::string> Error() const;

    // The latest picture due at or before `time`, or the first one when none is due yet.
    // With `wait`, blocks (up to `timeout`) until that is certain: a later picture has been
    // decoded, or the video has ended or failed. Null before the first picture.
    std::shared_ptr<const VideoFrame> FrameAt(double time, bool wait,
                                              std::chrono::milliseconds timeout);
    // Every picture has been handed out and the video has no more.
    bool VideoEnded() const;

    // Sound in the mixer's format: up to out.size() / 2 frames from where the last read ended.
    // With `wait`, blocks until that many are decoded or the sound has ended (at most 30 s).
    std::size_t ReadAudio(std::span<std::int16_t> out, bool wait);
    bool AudioEnded() const;
    // The video time of the next sound frame ReadAudio gives.
    double AudioClock() const;
    // With nobody listening, the sound is not decoded at all.
    void SetAudioWanted(bool wanted);

    // Jumps to `seconds`: what is queued is dropped, and the next picture and sound start there.
    void Seek(double seconds);

  private:
    struct Codecs;  // the FFmpeg state, touched only by the thread

    void Run();
    bool Open(Codecs& codecs);
    // One step of work, or false when there is none until the player takes something.
    bool Work(Codecs& codecs, std::unique_lock<std::mutex>& lock);
    void ApplySeek(Codecs& codecs, std::unique_lock<std::mutex>& lock);
    bool ReadPacket(Codecs& codecs, std::unique_lock<std::mutex>& lock);
    void DecodeVideo(Codecs& codecs, std::unique_lock<std::mutex>& lock, bool flush);
    void DecodeAudio(Codecs& codecs, std::unique_lock<std::mutex>& lock, bool flush);
    void Fail(const std::string& why);
    std::size_t AudioBufferedLocked() const { return audio_.size() / 2; }
    bool VideoEndedLocked() const;
    bool AudioEndedLocked() const;

    const std::string source_;
    std::unique_ptr<ByteSource> bytes_;
    Info info_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;  // any change either side waits for
    bool stopping_ = false;
    State state_ = State::Opening;
    std::optional<std::string> error_;
    std::optional<double> seekTo_;
    std::uint64_t generation_ = 0;  // raised by each seek: work begun before it is dropped
    bool demuxEnded_ = false;
    bool videoFlushed_ = false;
    bool audioFlushed_ = false;
    bool audioWanted_ = true;
    std::deque<std::shared_ptr<const VideoFrame>> frames_;
    std::shared_ptr<const VideoFrame> shown_;
    std::deque<std::int16_t> audio_;
    double audioStart_ = 0;       // video time of the first sound frame after the last seek
    std::int64_t audioRead_ = 0;  // sound frames handed out since then
    double skipBefore_ = 0;       // the seek target: what comes before it is dropped
    double lastFrameEnd_ = 0;

    std::thread thread_;
};

}  // namespace engine
