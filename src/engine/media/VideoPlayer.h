// Plays a video, a local file or an http(s) address, with its sound through the runtime's audio
// backend: prepare, a ready event, length and current time, play, pause, stop, seek, an end
// event (once per playback) and an error event with the decoder's message. The picture follows
// the sound's clock while the backend plays the sound, the runtime's scaled clock otherwise;
// the renderer draws the current picture over the object's rectangle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/media/AudioBackend.h"
#include "engine/media/VideoFrame.h"

namespace engine {

class VideoDecoder;
class VideoSound;

class VideoPlayer : public Component {
  public:
    bool loop = false;

    VideoPlayer();
    ~VideoPlayer() override;

    // A file path or address; setting a new one stops the current playback.
    void SetSource(std::string source);
    const std::string& Source() const { return source_; }

    // Starts opening the source; the ready or the error event follows.
    void Prepare();
    bool IsPrepared() const { return phase_ == Phase::Ready; }
    // Starts or resumes playback, preparing first when needed.
    void Play();
    void Pause();
    // Stops and rewinds.
    void Stop();
    void Seek(double seconds);
    bool IsPlaying() const { return playing_; }
    double Length() const { return length_; }
    double Time() const { return time_; }
    // The picture to show now; null before the first one is decoded.
    const std::shared_ptr<const VideoFrame>& Frame() const { return frame_; }

    void OnReady(std::function<void()> handler) { readyHandlers_.push_back(std::move(handler)); }
    void OnEnd(std::function<void()> handler) { endHandlers_.push_back(std::move(handler)); }
    void OnError(std::function<void(const std::string&)> handler) {
        errorHandlers_.push_back(std::move(handler));
    }

  protected:
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    enum class Phase { Idle, Opening, Ready, Failed };

    bool WaitsForFrames();
    // Follows the decoder's opening; with `wait`, until it has ended.
    void FollowOpening(bool wait);
    void ReportError(const std::string& message);
    void ShowFrame();
    void StartSound();
    void StopSound();
    void Close();
    template <class Handlers, class... Args>
    static void Notify(const Handlers& handlers, const Args&... args) {
        const auto copy = handlers;
        for (const auto& h : copy) h(args...);
    }

    std::string source_;
    Phase phase_ = Phase::Idle;
    bool playing_ = false;
    bool ended_ = false;
    double length_ = 0;
    double time_ = 0;
    std::shared_ptr<VideoDecoder> decoder_;
    std::shared_ptr<VideoSound> sound_;
    VoiceId voice_ = 0;  // 0: the backend plays no sound of this video
    std::shared_ptr<const VideoFrame> frame_;
    std::vector<std::function<void()>> readyHandlers_;
    std::vector<std::function<void()>> endHandlers_;
    std::vector<std::function<void(const std::string&)>> errorHandlers_;
};

}  // namespace engine
