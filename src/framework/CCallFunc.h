// Calls a function when run and completes at once, inside runAction(): the step of a sequence
// that reacts to the steps before it.
#pragma once

#include "framework/CAction.h"

namespace framework {

class CSequence;

class CCallFunc : public CAction {
  public:
    using CallBack = Delegate<>;
    // Receives the object holding this action.
    using CallBackWithSender = Delegate<engine::SceneObject&>;

    CallBack animationCompleteCallBack;
    CallBackWithSender animationCompleteCallBackWithSender;

    static CCallFunc& create(engine::SceneObject& actionObject, CallBack pCompletionCallBack);
    static CCallFunc& create(engine::Scene& scene, CallBack pCompletionCallBack);
    // A sequence of a delay of `pDelay` seconds and a call, not yet run, all on `actionObject`.
    static CSequence& createCallAfterDelay(engine::SceneObject& actionObject,
                                           CallBack pCompletionCallBack, float pDelay);
    // The same, all self-held: the sequence releases the delay, the call and itself.
    static CSequence& createCallAfterDelay(engine::Scene& scene, CallBack pCompletionCallBack,
                                           float pDelay);

    void actionWithCallBack(CallBack callBack) { animationCompleteCallBack = std::move(callBack); }
    void actionWithCallBack(CallBackWithSender callBack) {
        animationCompleteCallBackWithSender = std::move(callBack);
    }

    void runAction() override;
};

}  // namespace framework
