// Drags a target object with the pointer along its axes, inside a bounds rectangle: on release
// the target is pulled back inside over a second. An optional pointer object follows the
// pointer, shown only while dragging when asked.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "framework/eScrollType.h"

namespace framework {

class CScrollerScr : public engine::Component {
  public:
    static constexpr float kBoundsReturnSeconds = 1;

    eScrollType _ScrollType = eScrollType::ScorllVertical;
    engine::Weak<engine::SceneObject> _Target;
    engine::Weak<engine::SceneObject> _Pointer;
    bool _HidePointerOnInactive = false;
    bool _PointerIsGUI = false;  // the pointer object lives in viewport fractions
    float _Sensitivity = 0.02f;
    bool _InvertContol = false;
    int _NumberOfPages = 1;
    engine::Rect _Bounds;
    engine::Vec2 pageSize;
    engine::Vec3 pointerPos;
    engine::Vec3 cameraBasePos;
    engine::Vec3 clickBasePosition;
    engine::Vec3 clickMovePosition;
    bool mouseActive = false;
    bool inputDisabled = false;
    engine::Weak<engine::SceneObject> animationGameObj;

    // Moves the target to `position`, clamped to the bounds, at 10 units a second; input
    // waits for it.
    void moveToPosition(engine::Vec3 position);

  protected:
    void OnStart() override;
    void OnAfterUpdate() override;

  private:
    engine::Vec3 clamped(engine::Vec3 position) const;
    void checkBounds(engine::SceneObject& target);
    void placePointer(engine::Vec2 pointer);
    void showPointer(bool visible);
    void stopAnimation();

    engine::Vec3 startPosition_;
};

}  // namespace framework
