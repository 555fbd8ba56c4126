// Frame time of one runtime: scaled and unscaled, the time scale and the target frame rate.
#pragma once

namespace engine {

class Clock {
  public:
    // Seconds the last frame took, times the time scale.
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Seconds since the runtime started, scaled and unscaled.
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    long FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The runtime's only writer: advances both clocks by one frame of `seconds`.
    void Advance(float seconds) {
        unscaledDeltaTime_ = seconds;
        deltaTime_ = seconds * timeScale_;
        unscaledTime_ += seconds;
        time_ += deltaTime_;
        ++frameCount_;
    }

  private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    long frameCount_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = 60;
};

}  // namespace engine
