// Steps a textured object through atlas frames by changing its material's texture offset and
// scale, at most one frame per engine frame: the anchor's scale follows each frame's size
// relative to the frame shown at the start. A pass shows frames 1, 2, …, n − 1 and ends on
// frame 0. `_repeatCount` > 0 adds that many passes, < 0 repeats without end, 0 completes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/ui/SpriteQuad.h"
#include "framework/CTimedAction.h"
#include "framework/Delegate.h"

namespace framework {

class AnimationFrameHandler;

class FrameAnimation : public CTimedAction {
  public:
    using animationComplete = Delegate<FrameAnimation&>;

    engine::Weak<engine::SceneObject> _anchor;
    int _repeatCount = 0;
    bool _returnToOriginalFrame = false;
    engine::Vec2 _scale{0.5f, 0.5f};
    std::vector<engine::UvRect> uvCoords;
    std::string animationName;
    engine::UvRect originalUV;
    engine::Vec3 originalScale;
    int mfCompletion = 0;  // frames stepped in this pass
    float mfDurationPerFrame = 1;
    float mfTime = 0;
    int curFrameNumber = 0;
    animationComplete animationCompleteCallBack;

    // Only from ActionNotRunning; reads the frames from the object's AnimationFrameHandler.
    void runAction() override;
    void stopAction() { meState = ActionState::ActionNotRunning; }
    void ActionWith(float duration) { _duration = duration; }
    void ActionWith(float duration, int repeat) {
        _duration = duration;
        _repeatCount = repeat;
    }
    void setScale(engine::Vec2 pScale) { _scale = pScale; }

  protected:
    void OnUpdate() override;

  private:
    void step();
};

}  // namespace framework
