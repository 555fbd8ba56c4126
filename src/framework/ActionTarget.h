// What an action changes (a scene object, a material, a picture), held weakly. Locked once at
// runAction(); the per-frame writes then use the cached pointer after a cheap check that the
// target still exists, since locking a weak reference every frame costs atomic operations.
#pragma once

#include "engine/core/Weak.h"

namespace framework {

template <class T>
class ActionTarget {
  public:
    ActionTarget() = default;
    ActionTarget(engine::Weak<T> target) : target_(std::move(target)) {}

    // The target at the start of a run, or nullptr when it is missing.
    T* acquire() {
        cached_ = target_.Get();
        return cached_;
    }
    // The target as cached by acquire(), while it still exists.
    T* get() const { return cached_ && !target_.Empty() ? cached_ : nullptr; }
    const engine::Weak<T>& handle() const { return target_; }

  private:
    engine::Weak<T> target_;
    T* cached_ = nullptr;
};

}  // namespace framework
