// An item animation for both directions in one: the entry from a start state to an end state,
// and the reverse back to the start state, each after its own delay. It adapts nothing to the
// screen's aspect.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "framework/Delegate.h"
#include "framework/EaseType.h"

namespace framework {

class MenuItemAnim : public engine::Component {
  public:
    using callBack = Delegate<>;

    engine::Weak<engine::SceneObject> mAnimObj;
    callBack onEnterCallBack;
    callBack onExitCallBack;
    engine::Vec3 _StartPos;
    engine::Vec3 _EndPos;
    engine::Vec2 _StartScale{1, 1};
    engine::Vec2 _EndScale{1, 1};
    bool _FadeIn = true;
    engine::Color _StartColor{0.5f, 0.5f, 0.5f, 0.5f};
    engine::Color _EndColor{0.5f, 0.5f, 0.5f, 0.5f};
    float _InitialStartDelay = 1;
    float _InitialExitDelay = 1;
    float _duration = 1;
    float _exitDuration = 1;
    bool _VisibleOnStart = true;
    EaseActionType _actionType = EaseActionType::EaseNormal;
    EaseType _easeType = EaseType::EaseIn;

    void beginAnimationWithCallBack(callBack callback);
    void beginEntryAnimation();
    void beginAnimationFinished();
    void beginReverseAnimationWithCallBack(callBack callback);
    void reverseAnimation();
    void reverseAnimationFinished();
    void stopAllActions();

  private:
    void showPicture(bool visible);
};

}  // namespace framework
