// Calls a function with a scene object of the caller's choice when run, and completes at once.
#pragma once

#include "engine/core/Weak.h"
#include "framework/CAction.h"

namespace framework {

class CCallFuncWithObj : public CAction {
  public:
    // The object is held weakly: the callback receives nullptr once it has been destroyed.
    using CallBack = Delegate<engine::SceneObject*>;

    CallBack animationCompleteCallBack;
    engine::Weak<engine::SceneObject> mObject;

    static CCallFuncWithObj& create(engine::Scene& scene, CallBack callBack,
                                    engine::Weak<engine::SceneObject> obj);
    void actionWithCallBack(CallBack callBack, engine::Weak<engine::SceneObject> obj);

    void runAction() override;
};

}  // namespace framework
