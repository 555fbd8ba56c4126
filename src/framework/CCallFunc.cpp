/*
 * Wraps a plain function as an action, so that it can stand in a sequence. The creators configure
 * the callback without arguments; the one with a sender is set through the other
 * actionWithCallBack overload. The delayed variants build a delay and a call and chain them.
 */
#include "framework/CCallFunc.h"

#include "engine/core/SceneObject.h"
#include "framework/CDelayTime.h"
#include "framework/CSequence.h"

namespace framework {

namespace {
// The overload the creators configure with: a callback without arguments.
constexpr void (CCallFunc::*withCallBack)(CCallFunc::CallBack) = &CCallFunc::actionWithCallBack;
}  // namespace

CCallFunc& CCallFunc::create(engine::SceneObject& actionObject, CallBack pCompletionCallBack) {
    return createAction<CCallFunc>(actionObject, withCallBack, std::move(pCompletionCallBack));
}

CCallFunc& CCallFunc::create(engine::Scene& scene, CallBack pCompletionCallBack) {
    return createAction<CCallFunc>(scene, "CCallFunc", withCallBack,
                                   std::move(pCompletionCallBack));
}

CSequence& CCallFunc::createCallAfterDelay(engine::SceneObject& actionObject,
                                           CallBack pCompletionCallBack, float pDelay) {
    CDelayTime& delay = CDelayTime::create(actionObject, pDelay);
    CCallFunc& call = create(actionObject, std::move(pCompletionCallBack));
    // All three components share the caller's holder, so destroying that object ends them
    // together.
    return CSequence::create(actionObject, {delay, call});
}

CSequence& CCallFunc::createCallAfterDelay(engine::Scene& scene, CallBack pCompletionCallBack,
                                           float pDelay) {
    // Unlike the variant above, each creator here makes a holder of its own, so three new objects
    // enter the scene.
    CDelayTime& delay = CDelayTime::create(scene, pDelay);
    CCallFunc& call = create(scene, std::move(pCompletionCallBack));
    return CSequence::create(scene, {delay, call});
}

// The two callbacks are independent and both run when both are set. The owner is notified last,
// after their work is done.
void CCallFunc::runAction() {
    if (animationCompleteCallBack)
        animationCompleteCallBack();
    if (animationCompleteCallBackWithSender)
        animationCompleteCallBackWithSender(Object());
    notifyCompletion();
}

}  // namespace framework
