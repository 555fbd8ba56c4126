/*
 * The flag goes up before the handler is looked up, so an object without one is not searched
 * again.
 */
#include "framework/AnimationStartUpScr.h"

#include "engine/core/SceneObject.h"
#include "framework/AnimationFrameHandler.h"

namespace framework {

void AnimationStartUpScr::OnUpdate() {
    if (mbInitialized)
        return;
    mbInitialized = true;
    if (auto* handler = Object().GetComponent<AnimationFrameHandler>())
        handler->Init();
}

}  // namespace framework
