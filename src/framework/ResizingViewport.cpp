/*
 * Fits the reference size into the screen and publishes the resulting ratio through the runtime's
 * slot, where the resizing components read it. Start registers the component and works out the
 * ratio; each update repeats the calculation for the current screen, derives the centred viewport
 * and hands it to the camera on the same object, if there is one.
 */
#include "framework/ResizingViewport.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "framework/InstanceSlot.h"
#include "framework/ResizingDefaultSizes.h"

namespace framework {

ResizingViewport* ResizingViewport::Instance(engine::Runtime& runtime) {
    return InstanceSlot<ResizingViewport>::Get(runtime);
}

void ResizingViewport::OnStart() {
    engine::Runtime& runtime = GetRuntime();
    InstanceSlot<ResizingViewport>::Set(runtime, *this);
    const ResizingDefaultSizes& reference = ResizingDefaultSizes::Instance(runtime);
    const engine::Screen& screen = runtime.GetScreen();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    // Worked out here as well as in the update, so a component that reads the ratio in between
    // does not get the initial 1.
    ratio = width / reference.DefaultResolutionWidth;
    if (ratio > height / reference.DefaultResolutionHeight) {
        isTooWide = true;
        ratio = height / reference.DefaultResolutionHeight;
    }
}

void ResizingViewport::OnUpdate() {
    engine::Runtime& runtime = GetRuntime();
    const ResizingDefaultSizes& reference = ResizingDefaultSizes::Instance(runtime);
    const engine::Screen& screen = runtime.GetScreen();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    const float referenceWidth = reference.DefaultResolutionWidth;
    const float referenceHeight = reference.DefaultResolutionHeight;

    ratio = width / referenceWidth;
    if (ratio > height / referenceHeight) {
        isTooWide = true;
        ratio = height / referenceHeight;
        // On a 1470 × 550 screen with a 735 × 550 reference the ratio is 1, so the view takes 735
        // / 1470 = 0.5 of the width and starts at 0.25.
        const float viewWidth = referenceWidth * ratio / width;
        if (tempRect.width != viewWidth)
            tempRect = {(1 - viewWidth) * 0.5f, 0, viewWidth, 1};
    } else {
        isTooWide = false;
        // On a 1470 × 1375 screen the ratio is 2, so the view takes 550 × 2 / 1375 = 0.8 of the
        // height, with bars of 0.1.
        const float viewHeight = referenceHeight * (ratio / height);
        if (tempRect.height != viewHeight)
            tempRect = {0, (1 - viewHeight) * 0.5f, 1, viewHeight};
    }
    if (auto* camera = Object().GetComponent<engine::Camera>();
        camera && camera->viewport != tempRect)
        camera->viewport = tempRect;
}

}  // namespace framework
