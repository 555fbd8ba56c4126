// A weak reference to a scene object or component: reads empty once its target is destroyed
// (at the end of the frame in which it was destroyed). The pointer Get() returns stays valid
// until that point, since the scene owns every object until its destruction step.
#pragma once

#include <memory>

namespace engine {

template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(const std::shared_ptr<T>& target) : target_(target) {}
    template <class U>
    Weak(const Weak<U>& other) : target_(other.target_) {}

    T* Get() const { return target_.lock().get(); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return !target_.expired(); }
    bool Empty() const { return target_.expired(); }
    void Reset() { target_.reset(); }

    friend bool operator==(const Weak& a, const Weak& b) {
        return !a.target_.owner_before(b.target_) && !b.target_.owner_before(a.target_);
    }

  private:
    template <class U>
    friend class Weak;
    std::weak_ptr<T> target_;
};

}  // namespace engine
