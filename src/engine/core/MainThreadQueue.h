// Hands results of background work to the main thread. Any thread may post; the runtime runs
// the queued handlers once a frame, each only if its owner object still lives.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Weak.h"

namespace engine {

class SceneObject;

class MainThreadQueue {
  public:
    void Post(Weak<SceneObject> owner, std::function<void()> fn);
    // Main thread only. Handlers posted while draining run at the next drain.
    void Drain();
    bool Empty() const;

  private:
    struct Entry {
        Weak<SceneObject> owner;
        std::function<void()> fn;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace engine
