/*
 * Holds timers and condition waits in one list and end-of-frame calls in another, and runs them
 * when the runtime asks. Cancelling only marks a timer; the mark is honoured when the timer is
 * reached, and the entry is erased at the end of RunDue. Handlers can therefore cancel timers
 * while the list is being walked. Owners are held weakly, so a pending call does not keep its
 * object alive.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace engine {

double Scheduler::Now(TimeKind kind) const {
    return kind == TimeKind::Scaled ? clock_.Time() : clock_.UnscaledTime();
}

Scheduler::TimerId Scheduler::Add(Timer timer) {
    // Replaces the 0 that callers pass as a placeholder; real ids start at 1.
    timer.id = nextId_++;
    timers_.push_back(std::move(timer));
    return timers_.back().id;
}

Scheduler::TimerId Scheduler::After(SceneObject& owner, float seconds, Fn fn, TimeKind kind) {
    return Add({0, owner.Handle(), {}, Now(kind) + seconds, -1, kind, std::move(fn), {}});
}

Scheduler::TimerId Scheduler::Repeat(SceneObject& owner, float first, float interval, Fn fn,
                                     TimeKind kind) {
    return Add({0,
                owner.Handle(),
                {},
                Now(kind) + first,
                std::max(interval, 0.0f),
                kind,
                std::move(fn),
                {}});
}

void Scheduler::Cancel(TimerId id) {
    for (Timer& t : timers_)
        if (t.id == id)
            t.cancelled = true;
}

void Scheduler::Invoke(SceneObject& owner, std::string name, float seconds, Fn fn) {
    Add({0,
         owner.Handle(),
         std::move(name),
         Now(TimeKind::Scaled) + seconds,
         -1,
         TimeKind::Scaled,
         std::move(fn),
         {}});
}

void Scheduler::InvokeRepeating(SceneObject& owner, std::string name, float first, float interval,
                                Fn fn) {
    Add({0,
         owner.Handle(),
         std::move(name),
         Now(TimeKind::Scaled) + first,
         std::max(interval, 0.0f),
         TimeKind::Scaled,
         std::move(fn),
         {}});
}

void Scheduler::CancelInvoke(SceneObject& owner, const std::string& name) {
    // Waits share the list but are left alone here; a set condition tells them apart.
    for (Timer& t : timers_)
        if (t.owner.Get() == &owner && t.name == name && !t.condition)
            t.cancelled = true;
}

bool Scheduler::IsInvoking(SceneObject& owner, const std::string& name) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return !t.cancelled && t.owner.Get() == &owner && t.name == name && !t.condition;
    });
}

void Scheduler::CancelAll(SceneObject& owner) {
    for (Timer& t : timers_)
        if (t.owner.Get() == &owner)
            t.cancelled = true;
    for (auto& [o, fn] : endOfFrame_)
        if (o.Get() == &owner)
            o.Reset();
}

void Scheduler::WaitUntil(SceneObject& owner, std::function<bool()> condition, Fn fn) {
    // The due time of 0 is never read, because RunDue asks the condition instead of the clock when
    // there is one.
    Add({0, owner.Handle(), {}, 0, -1, TimeKind::Unscaled, std::move(fn), std::move(condition)});
}

void Scheduler::AtEndOfFrame(SceneObject& owner, Fn fn) {
    endOfFrame_.emplace_back(owner.Handle(), std::move(fn));
}

void Scheduler::RunDue() {
    // Timers added by the handlers below wait for the next frame.
    const std::size_t count = timers_.size();
    // Timers run in the order they were added, not by due time, and each at most once per call.
    // Indexing up to the old count leaves out those appended meanwhile.
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = timers_[i];
        if (t.cancelled)
            continue;
        if (t.owner.Empty()) {
            t.cancelled = true;
            continue;
        }
        const bool due = t.condition ? t.condition() : Now(t.kind) >= t.due;
        if (!due)
            continue;
        if (t.interval < 0) {
            t.cancelled = true;
        } else {
            // From the planned time, so a repeat keeps its rhythm.
            t.due += t.interval;
        }
        // The function is held locally because a handler that adds a timer can reallocate the list
        // and destroy the stored one while it runs. A repeat is copied, as it is needed again.
        Fn fn = t.interval < 0 ? std::move(t.fn) : t.fn;
        fn();  // may add timers: `t` must not be used after this call
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void Scheduler::RunEndOfFrame() {
    // The list is taken out first, so a wait added by one of these calls goes into the emptied
    // list and runs next time.
    auto waiting = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& [owner, fn] : waiting)
        if (!owner.Empty())
            fn();
}

}  // namespace engine
