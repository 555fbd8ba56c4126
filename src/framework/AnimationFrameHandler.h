// Animates one textured object (a QuadRenderer) through atlas frames: its material shows the
// sprite manager's texture, cut to a frame by texture offset and scale. Animations asked for
// before set-up are remembered (the last one wins) and start at set-up, which a starter
// component does at its first frame step. `_fps` counts sixtieths of a second for one pass
// through all the frames here.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/SpriteQuad.h"
#include "engine/ui/SpriteQuadManager.h"
#include "framework/AnimationDataParams.h"
#include "framework/AnimationStartUpScr.h"
#include "framework/Delegate.h"
#include "framework/FrameAnimation.h"
#include "framework/SpriteAtlasDataHandler.h"

namespace framework {

class AnimationFrameHandler : public engine::Component {
  public:
    using animationComplete = Delegate<>;

    // Its scale follows the frame size; the handler's own object when not set.
    engine::Weak<engine::SceneObject> _anchor;
    std::vector<AnimationDataParams> _ArrAnimationdata;
    engine::Weak<engine::SpriteQuadManager> mSpriteManager;
    engine::Weak<SpriteAtlasDataHandler> _SpriteAtlasDataHandler;
    std::string _SpriteFrameName;
    engine::Vec2 _scale{0.5f, 0.5f};
    animationComplete animationCompleteCallBack;
    bool mbInitialized = false;
    engine::Weak<AnimationStartUpScr> tStartupScript;
    engine::Weak<FrameAnimation> mCurFrameAnimation;
    std::string mdefaultAnimation;

    void Init();
    void runAnimationNamed(const std::string& animationName);
    void setFrameWithName(std::string_view frameName);
    // Shows or hides the object's quad.
    void setVisible(bool p_boolVal);
    const LoadedSpriteDataParams* getSpriteDataParamWithName(std::string_view p_filename);
    const AnimationDataParams* getAnimationDataForAnimationName(std::string_view animationName);
    // Zeros when the frame is unavailable.
    engine::UvRect getUVCoordForFrame(std::string_view frameName);
    std::vector<engine::UvRect> getUVCoordForAnimationName(std::string_view animationName);
    void AnimationCompleted(FrameAnimation& animation);

    engine::QuadRenderer& quad();

  protected:
    void OnCreate() override;
};

}  // namespace framework
