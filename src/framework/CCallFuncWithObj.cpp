/*
 * Stores a callback with a weak object handle and resolves the handle only when the action runs,
 * so the callback must accept a null pointer.
 */
#include "framework/CCallFuncWithObj.h"

#include "engine/core/SceneObject.h"

namespace framework {

CCallFuncWithObj& CCallFuncWithObj::create(engine::Scene& scene, CallBack callBack,
                                           engine::Weak<engine::SceneObject> obj) {
    return createAction<CCallFuncWithObj>(scene, "CCallFuncWithObj",
                                          &CCallFuncWithObj::actionWithCallBack,
                                          std::move(callBack), std::move(obj));
}

void CCallFuncWithObj::actionWithCallBack(CallBack callBack,
                                          engine::Weak<engine::SceneObject> obj) {
    animationCompleteCallBack = std::move(callBack);
    mObject = std::move(obj);
}

void CCallFuncWithObj::runAction() {
    if (animationCompleteCallBack)
        animationCompleteCallBack(mObject.Get());
    // Reached even without a callback, so an owner waiting for this step still hears that it has
    // completed.
    notifyCompletion();
}

}  // namespace framework
