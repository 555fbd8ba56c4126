// Timers and step-wise waits owned by scene objects: a call after a delay, repeating calls,
// delayed calls by name (cancellable), waits for a condition and for the end of the frame.
// Everything stops when its owner is destroyed. Delays run on scaled time unless asked
// otherwise, so a time scale of 0 freezes them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Weak.h"

namespace engine {

class SceneObject;
class Clock;

enum class TimeKind { Scaled, Unscaled };

class Scheduler {
  public:
    using Fn = std::function<void()>;
    using TimerId = std::uint64_t;

    explicit Scheduler(const Clock& clock) : clock_(clock) {}

    TimerId After(SceneObject& owner, float seconds, Fn fn, TimeKind kind = TimeKind::Scaled);
    TimerId Repeat(SceneObject& owner, float first, float interval, Fn fn,
                   TimeKind kind = TimeKind::Scaled);
    void Cancel(TimerId id);

    // Delayed calls by name: a name may be scheduled several times; cancelling drops them all.
    void Invoke(SceneObject& owner, std::string name, float seconds, Fn fn);
    void InvokeRepeating(SceneObject& owner, std::string name, float first, float interval, Fn fn);
    void CancelInvoke(SceneObject& owner, const std::string& name);
    bool IsInvoking(SceneObject& owner, const std::string& name) const;
    // Drops every timer and wait of the owner.
    void CancelAll(SceneObject& owner);

    // Runs `fn` once `condition` holds, checked once a frame with the timers.
    void WaitUntil(SceneObject& owner, std::function<bool()> condition, Fn fn);
    // Runs `fn` after every update of this frame (or the next, if asked from an end-of-frame
    // wait).
    void AtEndOfFrame(SceneObject& owner, Fn fn);

    // The runtime's calls, at their points of the frame.
    void RunDue();
    void RunEndOfFrame();

  private:
    struct Timer {
        TimerId id;
        Weak<SceneObject> owner;
        std::string name;
        double due;
        float interval;  // negative: runs once
        TimeKind kind;
        Fn fn;
        std::function<bool()> condition;  // set for waits
        bool cancelled = false;
    };
    double Now(TimeKind kind) const;
    TimerId Add(Timer timer);

    const Clock& clock_;
    TimerId nextId_ = 1;
    std::vector<Timer> timers_;
    std::vector<std::pair<Weak<SceneObject>, Fn>> endOfFrame_;
};

}  // namespace engine
