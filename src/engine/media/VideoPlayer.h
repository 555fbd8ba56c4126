// Plays a video file on the runtime's scaled clock: prepare, a ready event, length and current
// time, play, pause, stop, seek, an end event (once per playback) and an error event. Frames are
// not decoded here: the screen shows the video's area with its time running.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class VideoPlayer : public Component {
  public:
    bool loop = false;

    // A file path; setting a new one stops the current playback.
    void SetSource(std::string source);
    const std::string& Source() const { return source_; }

    // Opens the file; the ready or the error event follows.
    void Prepare();
    bool IsPrepared() const { return prepared_; }
    // Starts or resumes playback, preparing first when needed.
    void Play();
    void Pause() { playing_ = false; }
    // Stops and rewinds.
    void Stop();
    void Seek(double seconds);
    bool IsPlaying() const { return playing_; }
    double Length() const { return length_; }
    double Time() const { return time_; }

    void OnReady(std::function<void()> handler) { readyHandlers_.push_back(std::move(handler)); }
    void OnEnd(std::function<void()> handler) { endHandlers_.push_back(std::move(handler)); }
    void OnError(std::function<void(const std::string&)> handler) {
        errorHandlers_.push_back(std::move(handler));
    }

  protected:
    void OnUpdate() override;

  private:
    bool Open();
    template <class Handlers, class... Args>
    static void Notify(const Handlers& handlers, const Args&... args) {
        const auto copy = handlers;
        for (const auto& h : copy) h(args...);
    }

    std::string source_;
    bool prepared_ = false;
    bool playing_ = false;
    bool ended_ = false;
    double length_ = 0;
    double time_ = 0;
    std::vector<std::function<void()>> readyHandlers_;
    std::vector<std::function<void()>> endHandlers_;
    std::vector<std::function<void(const std::string&)>> errorHandlers_;
};

}  // namespace engine
