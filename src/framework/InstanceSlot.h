// The one live instance of a framework component within one runtime (the director, the
// reference size, the viewport): the component records itself here and the slot reads empty
// once its object is gone. Kept per runtime, since several runtimes may run side by side.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/Service.h"
#include "engine/core/Weak.h"

namespace framework {

template <class T>
class InstanceSlot : public engine::Service {
  public:
    explicit InstanceSlot(engine::Runtime&) {}

    static T* Get(engine::Runtime& runtime) {
        return runtime.GetService<InstanceSlot>().instance_.Get();
    }
    static void Set(engine::Runtime& runtime, T& component) {
        runtime.GetService<InstanceSlot>().instance_ = engine::WeakRef(component);
    }

  private:
    engine::Weak<T> instance_;
};

}  // namespace framework
