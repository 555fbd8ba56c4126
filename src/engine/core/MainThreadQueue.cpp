/*
 * Collects handlers under a mutex and runs them in posting order.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(Weak<SceneObject> owner, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    entries_.push_back({std::move(owner), std::move(fn)});
}

void MainThreadQueue::Drain() {
    std::vector<Entry> ready;
    {
        // The lock covers only the swap: a handler that calls Post would otherwise deadlock on the
        // non-recursive mutex.
        std::lock_guard lock(mutex_);
        ready.swap(entries_);
    }
    for (Entry& e : ready)
        if (!e.owner.Empty())
            e.fn();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return entries_.empty();
}

}  // namespace engine
