// A sprite: one quad of a sprite manager on this component's object, showing a named atlas
// frame at 32 pixels a world unit, playing named frame animations and going back to its idle
// animation (named "ideal", in any of three spellings) one frame step after another one ends,
// or to its base frame when it has none.
//
// It sets itself up at the end of its first frame, so its fields may be filled right after it
// is added; animations asked for before that start as soon as the quad exists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/ui/SpriteQuad.h"
#include "engine/ui/SpriteQuadManager.h"
#include "framework/AnimationDataParams.h"
#include "framework/Delegate.h"
#include "framework/SpriteAtlasDataHandler.h"

namespace framework {

class SpriteData : public engine::Component {
  public:
    using animationComplete = Delegate<>;

    std::vector<AnimationDataParams> _ArrAnimationdata;
    engine::Weak<engine::SpriteQuadManager> mSpriteManager;
    engine::Weak<SpriteAtlasDataHandler> _SpriteAtlasDataHandler;
    std::string _SpriteFrameName;
    engine::SpriteQuad _Sprite;
    int _ZOrder = 0;
    animationComplete animationCompleteCallBack;
    engine::Vec2 mvSpriteOriginalSize;  // the frame's pixel size
    float mfInversePTMRatio = 0.03125f;
    engine::Vec2 mfScale{1, 1};
    engine::Vec2 mOffset;
    bool mbInitialized = false;
    bool mbIsVisible = true;
    // Played as soon as the quad exists; empty: none.
    std::string mdefaultAnimation;
    std::string mIdealAnimation;

    void Init();
    void addSprite();
    void removeSprite();
    void changeSprite(std::string fileName);
    void changeZOrder(int zOrder);
    void setSpriteOffset(engine::Vec2 offset);
    void setScale(engine::Vec2 pScale);
    void setColor(engine::Color pSpriteColor);
    void setVisible(bool p_boolVal);
    bool isVisible() const;
    void addAnimationData();
    // Appends the frame's texture coordinates; a missing name or frame is logged and left out.
    void addAnimationFrametoAnimation(std::string_view p_frameName,
                                      engine::QuadAnimation& animation);
    // Attached to the present quad without the completion call and the idle rule.
    void createAnimationWithFrameNames(const std::vector<std::string>& pFrameNames,
                                       std::string animationName, int loops, int fps);
    void runAnimationWithAnimationName(const std::string& p_name);
    // Shows the animation's first frame as the base frame, then plays it.
    void runAnimationWithChangeSprite(const std::string& p_name);
    const LoadedSpriteDataParams* getSpriteDataParamWithName(std::string_view p_filename);
    void onAnimationCompleted();
    void restartIdealAnimation();

    engine::SpriteQuadManager* spriteManager() const { return mSpriteManager.Get(); }

  protected:
    void OnCreate() override;

  private:
    engine::QuadAnimation buildAnimation(const AnimationDataParams& data);
};

}  // namespace framework
