/*
 * Plays atlas frames on a quad's material. runAction() takes the frame list from the handler and
 * remembers the starting texture rectangle and anchor scale; OnUpdate() then gathers time and
 * calls step() for each frame change. The counters are not reset by runAction(), so a run after
 * stopAction() goes on from the frame and pass it had reached.
 */
#include "framework/FrameAnimation.h"

#include "engine/core/SceneObject.h"
#include "framework/AnimationFrameHandler.h"

namespace framework {

void FrameAnimation::runAction() {
    if (meState != ActionState::ActionNotRunning)
        return;
    AnimationFrameHandler* handler = Object().GetComponent<AnimationFrameHandler>();
    if (!handler)
        return;
    uvCoords = handler->getUVCoordForAnimationName(animationName);
    // Nothing to step through: the action would divide its time by zero frames.
    if (uvCoords.empty())
        return;
    _anchor = handler->_anchor;
    const engine::Material& material = handler->quad().GetMaterial();
    originalUV = {material.textureOffset, material.textureScale};
    if (const engine::SceneObject* anchor = _anchor.Get())
        originalScale = anchor->GetTransform().LocalScale();
    meState = ActionState::ActionRun;
    // The duration covers one pass: 1 s over 4 frames gives 0.25 s each.
    mfDurationPerFrame = _duration / static_cast<float>(uvCoords.size());
}

void FrameAnimation::OnUpdate() {
    if (meState != ActionState::ActionRun)
        return;
    mfTime += frameTime();
    if (mfTime < mfDurationPerFrame)
        return;
    // The excess is dropped: with 0.25 s per frame and updates of 0.1 s, the picture changes every
    // 0.3 s.
    mfTime = 0;
    step();
}

void FrameAnimation::step() {
    const int frames = static_cast<int>(uvCoords.size());
    curFrameNumber = (curFrameNumber + 1) % frames;
    const engine::UvRect& frame = uvCoords[static_cast<std::size_t>(curFrameNumber)];
    if (auto* handler = Object().GetComponent<AnimationFrameHandler>()) {
        engine::Material& material = handler->quad().GetMaterial();
        material.textureOffset = frame.origin;
        material.textureScale = frame.size;
    }
    if (engine::SceneObject* anchor = _anchor.Get()) {
        // Scaling starts from the original each time, so rounding does not build up. A frame half
        // as wide halves x; a zero starting size keeps the original scale.
        auto ratio = [](float part, float whole) {
            return whole != 0 ? part / whole : 1.0f;
        };
        anchor->GetTransform().SetLocalScale(
            {ratio(frame.size.x, originalUV.size.x) * originalScale.x,
             ratio(frame.size.y, originalUV.size.y) * originalScale.y, originalScale.z});
    }
    if (++mfCompletion < frames)
        return;
    // The count is tested before it is lowered, so a repeat count of 2 plays three passes.
    if (_repeatCount == 0) {
        meState = ActionState::ActionComplete;
        if (animationCompleteCallBack)
            animationCompleteCallBack(*this);
        return;
    }
    mfCompletion = 0;
    if (_repeatCount > 0)
        --_repeatCount;
}

}  // namespace framework
