/*
 * Keeps one quad of a sprite manager in line with this component's fields. Init, put off to the
 * end of the frame, leads to addSprite, which makes the quad, applies offset, size, layer and
 * visibility, and then hands over the animations and starts one. Changing the frame removes the
 * quad and goes through addSprite again, so the animations are registered anew each time. When an
 * animation completes, the callback runs first and a short delayed call then goes back to the idle
 * animation or the base frame.
 */
#include "framework/SpriteData.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "framework/CCallFunc.h"
#include "framework/CSequence.h"

namespace framework {

namespace {

bool isIdleName(std::string_view name) {
    return name == "ideal" || name == "Ideal" || name == "IDEAL";
}

// The delay before going back to the idle animation: short enough to land on the next step.
constexpr float kReturnDelay = 0.00001f;

}  // namespace

void SpriteData::OnCreate() {
    // Held weakly, since the component may be destroyed before the frame ends.
    AtEndOfFrame([self = engine::WeakRef(*this)] {
        if (SpriteData* sprite = self.Get())
            sprite->Init();
    });
}

void SpriteData::Init() {
    // Init may already have been called directly, as SpriteQuadHelper::createSceneObjectWithInit
    // does; the deferred call then ends here.
    if (mbInitialized)
        return;
    // The flag stays false on this path, so a later Init can still set the sprite up once both are
    // assigned.
    if (mSpriteManager.Empty() || _SpriteAtlasDataHandler.Empty()) {
        GetRuntime().GetLog().Warning("Sprite manager or atlas not available");
        return;
    }
    // Must be set before addSprite: the waiting animation is started from there through
    // runAnimationWithAnimationName, which only stores the name while this flag is false.
    mbInitialized = true;
    addSprite();
}

const LoadedSpriteDataParams* SpriteData::getSpriteDataParamWithName(std::string_view p_filename) {
    return SpriteAtlasDataHandler::frameOrLog(_SpriteAtlasDataHandler, p_filename,
                                              GetRuntime().GetLog());
}

void SpriteData::addSprite() {
    engine::SpriteQuadManager* manager = spriteManager();
    const LoadedSpriteDataParams* frame = getSpriteDataParamWithName(_SpriteFrameName);
    if (!frame || !manager)
        return;
    _Sprite = manager->AddQuad(Object(), frame->pixelRect());
    mvSpriteOriginalSize = manager->Size(_Sprite);
    manager->SetOffset(_Sprite, {mOffset.x, mOffset.y, 0});
    // A frame of 64 by 32 pixels at scale 1 becomes 2 by 1 world units, as 64 * 0.03125 = 2.
    manager->SetSize(_Sprite, {mvSpriteOriginalSize.x * mfInversePTMRatio * mfScale.x,
                               mvSpriteOriginalSize.y * mfInversePTMRatio * mfScale.y});
    manager->SetLayer(_Sprite, _ZOrder);
    manager->SetHidden(_Sprite, !mbIsVisible);
    addAnimationData();
}

void SpriteData::removeSprite() {
    engine::SpriteQuadManager* manager = spriteManager();
    if (!_Sprite || !manager)
        return;
    manager->SetHidden(_Sprite, false);
    manager->RemoveQuad(_Sprite);
    // An empty handle makes a second removal return early and tells the other methods that there
    // is no quad.
    _Sprite = {};
}

void SpriteData::changeSprite(std::string fileName) {
    _SpriteFrameName = std::move(fileName);
    // Looked up before the removal, so that an unknown name leaves the present quad on screen.
    if (!getSpriteDataParamWithName(_SpriteFrameName))
        return;
    removeSprite();
    addSprite();
}

void SpriteData::changeZOrder(int zOrder) {
    _ZOrder = zOrder;
    if (engine::SpriteQuadManager* manager = spriteManager())
        manager->SetLayer(_Sprite, zOrder);
}

void SpriteData::setSpriteOffset(engine::Vec2 offset) {
    engine::SpriteQuadManager* manager = spriteManager();
    // Without a quad the offset is kept for addSprite to apply.
    if (!_Sprite || !manager) {
        mOffset = offset;
        return;
    }
    manager->SetOffset(_Sprite, {offset.x, offset.y, 0});
}

void SpriteData::setScale(engine::Vec2 pScale) {
    mfScale = pScale;
    // Worked out from the frame's own size, not the present one, so repeated calls do not multiply
    // up.
    if (engine::SpriteQuadManager* manager = spriteManager())
        manager->SetSize(_Sprite, {mvSpriteOriginalSize.x * mfInversePTMRatio * pScale.x,
                                   mvSpriteOriginalSize.y * mfInversePTMRatio * pScale.y});
}

void SpriteData::setColor(engine::Color pSpriteColor) {
    if (engine::SpriteQuadManager* manager = spriteManager())
        manager->SetColor(_Sprite, pSpriteColor);
}

void SpriteData::setVisible(bool p_boolVal) {
    mbIsVisible = p_boolVal;
    if (engine::SpriteQuadManager* manager = spriteManager())
        manager->SetHidden(_Sprite, !p_boolVal);
}

bool SpriteData::isVisible() const {
    const engine::SpriteQuadManager* manager = spriteManager();
    return manager && manager->Has(_Sprite) && !manager->Hidden(_Sprite);
}

void SpriteData::addAnimationFrametoAnimation(std::string_view p_frameName,
                                              engine::QuadAnimation& animation) {
    if (p_frameName.empty()) {
        GetRuntime().GetLog().Warning(
            "No name present for frame please add in animation frame array");
        return;
    }
    const engine::SpriteQuadManager* manager = spriteManager();
    if (const LoadedSpriteDataParams* frame = getSpriteDataParamWithName(p_frameName);
        frame && manager)
        animation.frames.push_back(manager->ToUv(frame->pixelRect()));
}

engine::QuadAnimation SpriteData::buildAnimation(const AnimationDataParams& data) {
    engine::QuadAnimation animation{
        .name = data._name, .frames = {}, .fps = data._fps, .loopCycles = data._loopCycles};
    // Frames that cannot be found are left out, so the animation can be shorter than its list of
    // names.
    for (const std::string& frameName : data._frameNames)
        addAnimationFrametoAnimation(frameName, animation);
    return animation;
}

void SpriteData::addAnimationData() {
    engine::SpriteQuadManager* manager = spriteManager();
    if (!manager)
        return;
    for (const AnimationDataParams& data : _ArrAnimationdata) {
        engine::QuadAnimation animation = buildAnimation(data);
        // An idle animation gets -1 loop cycles whatever its data says. If several entries carry
        // an idle name, the last one is remembered.
        if (isIdleName(data._name)) {
            mIdealAnimation = data._name;
            animation.loopCycles = -1;
        }
        manager->AddAnimation(_Sprite, std::move(animation));
    }
    // The manager keeps this call, so it holds the sprite weakly in case the sprite goes first.
    manager->SetCompletion(_Sprite, [self = engine::WeakRef(*this)] {
        if (SpriteData* sprite = self.Get())
            sprite->onAnimationCompleted();
    });
    // The waiting name is taken out as it is used: it wins over the idle animation once, and a
    // quad made later by changeSprite starts with the idle animation instead.
    if (!mdefaultAnimation.empty())
        runAnimationWithAnimationName(std::exchange(mdefaultAnimation, {}));
    else if (!mIdealAnimation.empty())
        runAnimationWithAnimationName(mIdealAnimation);
}

void SpriteData::createAnimationWithFrameNames(const std::vector<std::string>& pFrameNames,
                                               std::string animationName, int loops, int fps) {
    engine::SpriteQuadManager* manager = spriteManager();
    if (!manager)
        return;
    manager->AddAnimation(_Sprite, buildAnimation({._name = std::move(animationName),
                                                   ._frameNames = pFrameNames,
                                                   ._fps = fps,
                                                   ._loopCycles = loops}));
}

void SpriteData::runAnimationWithAnimationName(const std::string& p_name) {
    // Only one request is remembered before the setup, so a later one replaces an earlier one.
    if (!mbInitialized) {
        mdefaultAnimation = p_name;
        return;
    }
    if (engine::SpriteQuadManager* manager = spriteManager(); manager && _Sprite)
        manager->Play(_Sprite, p_name);
}

void SpriteData::runAnimationWithChangeSprite(const std::string& p_name) {
    // Unlike the plain run, a request made before the quad exists is dropped, not remembered.
    if (!mbInitialized || !_Sprite)
        return;
    for (const AnimationDataParams& data : _ArrAnimationdata)
        if (data._name == p_name) {
            // An animation without frames leaves the base frame as it is.
            if (!data._frameNames.empty())
                changeSprite(data._frameNames.front());
            break;
        }
    // Must come after changeSprite, which makes a new quad and may start the idle animation on it;
    // this play request then replaces that start.
    runAnimationWithAnimationName(p_name);
}

void SpriteData::onAnimationCompleted() {
    if (animationCompleteCallBack)
        animationCompleteCallBack();
    // Self-held, so nothing gathers on the sprite's object; the sprite may be gone by then.
    CCallFunc::createCallAfterDelay(
        GetScene(),
        [self = engine::WeakRef(*this)] {
            if (SpriteData* sprite = self.Get())
                sprite->restartIdealAnimation();
        },
        kReturnDelay)
        .runAction();
}

void SpriteData::restartIdealAnimation() {
    // With no idle animation the quad is made again from the base frame's name, which puts that
    // frame back on show.
    if (mIdealAnimation.empty())
        changeSprite(_SpriteFrameName);
    else
        runAnimationWithAnimationName(mIdealAnimation);
}

}  // namespace framework
