#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool IsInside(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o == &ancestor)
            return true;
    return false;
}

}  // namespace

void ScrollView::OnCreate() {
    GetRuntime().GetService<UiSystem>();
}

float ScrollView::ScrolledPixels() const {
    const SceneObject* c = content.Get();
    if (!c)
        return 0;
    const Rect view = ScreenRectOf(Object());
    const Rect inner = ScreenRectOf(*c);
    return std::max(0.0f, (inner.y + inner.height) - (view.y + view.height));
}

void ScrollView::ScrollBy(float pixels) {
    SceneObject* c = content.Get();
    UiRect* rect = c ? c->GetComponent<UiRect>() : nullptr;
    if (!rect)
        return;
    const Rect view = ScreenRectOf(Object());
    const Rect inner = ScreenRectOf(*c);
    // Content scrolled down by `pixels` moves up on screen; its top stays between the view's
    // top and the point where its bottom reaches the view's bottom.
    const float scrolled = (inner.y + inner.height) - (view.y + view.height);
    const float most = std::max(0.0f, inner.height - view.height);
    const float target = std::clamp(scrolled + pixels, 0.0f, most);
    const Screen& screen = GetRuntime().GetScreen();
    const float move = (target - scrolled) / UiScale(screen.Width(), screen.Height());
    rect->offsetMin.y += move;
    rect->offsetMax.y += move;
}

void ScrollView::ScrollToBottom() {
    if (const SceneObject* c = content.Get())
        ScrollBy(ScreenRectOf(*c).height);
}

void ScrollView::OnUpdate() {
    const Input& input = GetRuntime().GetInput();
    const Vec2 pointer = input.PointerPosition();
    if (input.PointerDown()) {
        // A press on the view or on anything it shows starts a drag; one on a panel over it
        // does not.
        const SceneObject* hit = GetRuntime().GetService<UiSystem>().HitAt(pointer);
        dragging_ = ScreenRectOf(Object()).Contains(pointer) && (!hit || IsInside(*hit, Object()));
        last_ = pointer;
    }
    if (dragging_ && (input.PointerHeld() || input.PointerUp())) {
        ScrollBy(pointer.y - last_.y);
        last_ = pointer;
    }
    if (!input.PointerHeld())
        dragging_ = false;
    // The wheel scrolls the view under the mouse, unless a panel over the view is there.
    if (input.WheelSteps() != 0) {
        const Vec2 at = input.WheelPosition();
        const SceneObject* hit = GetRuntime().GetService<UiSystem>().HitAt(at);
        if (ScreenRectOf(Object()).Contains(at) && (!hit || IsInside(*hit, Object()))) {
            const Screen& screen = GetRuntime().GetScreen();
            ScrollBy(-input.WheelSteps() * kWheelStep * UiScale(screen.Width(), screen.Height()));
        }
    }
}

bool VisibleThroughScrollViews(const SceneObject& object, Vec2 screenPoint) {
    for (const SceneObject* o = object.Parent(); o; o = o->Parent())
        if (const auto* view = o->GetComponent<ScrollView>();
            view && view->IsActiveAndEnabled() && !ScreenRectOf(*o).Contains(screenPoint))
            return false;
    return true;
}

}  // namespace engine
