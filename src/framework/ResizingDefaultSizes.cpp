/*
 * Creates the shared holder of the reference size when the runtime's slot is empty; the component
 * enters itself in that slot on creation, where later requests find it.
 */
#include "framework/ResizingDefaultSizes.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "framework/InstanceSlot.h"

namespace framework {

ResizingDefaultSizes& ResizingDefaultSizes::Instance(engine::Runtime& runtime) {
    if (ResizingDefaultSizes* sizes = InstanceSlot<ResizingDefaultSizes>::Get(runtime))
        return *sizes;
    engine::SceneObject& holder = runtime.CurrentScene().CreateObject("ResizingDefaultSizes");
    runtime.KeepAcrossLoads(holder);
    return holder.AddComponent<ResizingDefaultSizes>();
}

void ResizingDefaultSizes::OnCreate() {
    engine::Runtime& runtime = GetRuntime();
    InstanceSlot<ResizingDefaultSizes>::Set(runtime, *this);
    const engine::Screen& screen = runtime.GetScreen();
    // Decided once, at creation: a screen turned later keeps this orientation. A square screen
    // keeps the landscape size.
    if (screen.Height() > screen.Width())
        std::swap(DefaultResolutionWidth, DefaultResolutionHeight);
}

}  // namespace framework
