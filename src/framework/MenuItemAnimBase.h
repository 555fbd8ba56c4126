// What the entry and the exit animation of a screen item share: after a start delay the item
// moves, scales and recolours itself to an end state over a duration with a chosen easing, and
// then calls back with its object. Before starting, the authored layout is adapted to the
// screen's aspect ratio on the axis the orientation decides: in portrait the y values are
// pulled towards the middle by (screen aspect ÷ reference aspect), in landscape the x values by
// (reference aspect ÷ screen aspect). The end state is changed in place, so every start applies
// the factor again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "framework/Delegate.h"
#include "framework/EaseType.h"

namespace framework {

class MenuItemAnimBase : public engine::Component {
  public:
    using callBack = Delegate<engine::SceneObject&>;

    static constexpr engine::Color kHalfGrey{0.5f, 0.5f, 0.5f, 0.5f};

    engine::Weak<engine::SceneObject> mAnimObj;  // holder of the running actions
    callBack onCallBack;
    engine::Vec3 _EndPos;
    engine::Vec2 _StartScale{1, 1};
    engine::Vec2 _EndScale{1, 1};
    engine::Color _StartColor = kHalfGrey;
    engine::Color _EndColor = kHalfGrey;
    float _InitialStartDelay = 1;
    float _duration = 1;
    bool _VisibleOnStart = true;
    bool _alignCenterAccordingToScreen = true;
    bool _adjustSizeAccordingToScreen = true;
    EaseActionType _actionType = EaseActionType::EaseNormal;
    EaseType _easeType = EaseType::EaseIn;
    float mfDefaultResolution = 4.0f / 3.0f;  // reference width ÷ height
    float mfCurrentResolution = 0;
    float mfResMultiplier = 1;

    virtual void beginAnimationWithCallBack(callBack callback) = 0;
    // The animation proper, once the start delay has passed.
    void beginEntryAnimation();
    void beginAnimationFinished();
    void stopAllActions();

  protected:
    // Takes the reference aspect from the layout aid when the item carries one.
    void OnCreate() override;
    void adaptToScreen();
    // Sets the start scale, keeps the callback and waits for the start delay.
    void startAfterDelay(callBack callback);
};

}  // namespace framework
