/*
 * Turns pointer input into movement of the target. A press records the base points, holding moves
 * the target relative to them, and a release checks the bounds and may start an animated return.
 * That return and moveToPosition() share one animation holder, so each stops the other before it
 * starts.
 */
#include "framework/CScrollerScr.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "framework/ItemAnimationSteps.h"
#include "framework/ScrollAxes.h"

namespace framework {

void CScrollerScr::OnStart() {
    startPosition_ = GetTransform().Position();
    if (_HidePointerOnInactive)
        showPointer(false);
    // Keeps the division below from using zero or a negative count. Bounds 10 wide with 4 pages
    // give a page width of 2.5.
    if (_NumberOfPages <= 0)
        _NumberOfPages = 1;
    const auto pages = static_cast<float>(_NumberOfPages);
    pageSize = {_Bounds.width / pages, _Bounds.height / pages};
}

void CScrollerScr::OnAfterUpdate() {
    const engine::Input& input = GetRuntime().GetInput();
    const engine::Vec2 pointer = input.PointerPosition();
    engine::SceneObject* target = _Target.Get();
    if (input.PointerDown() && !inputDisabled && target) {
        // Ends a pull back to the bounds, so that it does not move the target against the new
        // drag.
        stopAnimation();
        mouseActive = true;
        clickBasePosition = DragPoint(pointer, _ScrollType, target->GetTransform().Position().z);
        cameraBasePos = target->GetTransform().Position();
        pointerPos = {pointer.x, pointer.y, 1};
        if (_HidePointerOnInactive)
            showPointer(true);
    } else if (input.PointerUp() && mouseActive) {
        // Cleared even when the target is gone, so the drag ends with the press.
        mouseActive = false;
        if (target) {
            cameraBasePos = target->GetTransform().Position();
            checkBounds(*target);
        }
        if (_HidePointerOnInactive)
            showPointer(false);
    } else if (input.PointerHeld() && mouseActive && target) {
        clickMovePosition = DragPoint(pointer, _ScrollType, clickBasePosition.z);
        const float sensitivity = _InvertContol ? -_Sensitivity : _Sensitivity;
        // Worked out from the position at the press, not added up step by step, so rounding does
        // not build up. A drag point 100 beyond the base at sensitivity 0.02 moves the target by
        // -2, or by 2 when inverted. The bounds are not applied until release.
        target->GetTransform().SetPosition(cameraBasePos +
                                           (clickBasePosition - clickMovePosition) * sensitivity);
    }
    placePointer(pointer);
}

void CScrollerScr::placePointer(engine::Vec2 pointer) {
    engine::SceneObject* shown = _Pointer.Get();
    if (!shown)
        return;
    // A GUI pointer is placed by its share of the screen: x 400 on a screen 800 wide gives 0.5.
    if (_PointerIsGUI) {
        const engine::Screen& screen = GetRuntime().GetScreen();
        shown->GetTransform().SetPosition({pointer.x / static_cast<float>(screen.Width()),
                                           pointer.y / static_cast<float>(screen.Height()), 1});
    } else if (const engine::Camera* camera = engine::Camera::Main(GetScene())) {
        engine::Vec3 world = camera->ScreenToWorldPoint(pointer);
        world.z = 1;
        shown->GetTransform().SetPosition(world);
    }
}

void CScrollerScr::showPointer(bool visible) {
    if (engine::SceneObject* shown = _Pointer.Get())
        shown->SetActive(visible);
}

// Limits x and y and leaves z alone. With x -5 and width 10, x stays within -5 to 5. Width and
// height must not be negative, as std::clamp needs its low end no higher than its high end.
engine::Vec3 CScrollerScr::clamped(engine::Vec3 position) const {
    position.x = std::clamp(position.x, _Bounds.x, _Bounds.x + _Bounds.width);
    position.y = std::clamp(position.y, _Bounds.y, _Bounds.y + _Bounds.height);
    return position;
}

void CScrollerScr::checkBounds(engine::SceneObject& target) {
    // Pulled back while input stays open: a new press stops the pull.
    const engine::Vec3 at = target.GetTransform().Position();
    const engine::Vec3 inside = clamped(at);
    // Clamping returns a position inside the bounds unchanged, so equality means there is nothing
    // to pull back.
    if (inside == at)
        return;
    stopAnimation();
    animationGameObj = AnimateScroll(target, inside, kBoundsReturnSeconds, [this] {
                           StopHolder(animationGameObj);
                       }).Handle();
}

void CScrollerScr::moveToPosition(engine::Vec3 position) {
    engine::SceneObject* target = _Target.Get();
    if (!target)
        return;
    stopAnimation();
    const engine::Vec3 to = clamped(position);
    // Only x and y count towards the duration: at 10 units a second, 25 units take 2.5 seconds,
    // however far z changes.
    const float distance = (to.XY() - target->GetTransform().Position().XY()).Length();
    // Set after stopAnimation(), which would clear it again.
    inputDisabled = true;
    animationGameObj = AnimateScroll(*target, to, distance / kScrollUnitsPerSecond, [this] {
                           StopHolder(animationGameObj);
                           inputDisabled = false;
                       }).Handle();
}

// Input is opened here too, so that a move cut short does not leave it blocked.
void CScrollerScr::stopAnimation() {
    StopHolder(animationGameObj);
    inputDisabled = false;
}

}  // namespace framework
