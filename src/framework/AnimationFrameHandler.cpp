/*
 * Shows atlas frames on a quad by moving its material's texture window, and plays named animations
 * through a FrameAnimation component. Until Init succeeds, runAnimationNamed only remembers the
 * latest name; Init then sets up the material and first frame and plays that name. Init needs both
 * the sprite manager and the atlas. Each new animation replaces the current one, and its
 * completion comes back through AnimationCompleted to the handler's own callback.
 */
#include "framework/AnimationFrameHandler.h"

#include <utility>

#include "engine/core/Runtime.h"

namespace framework {

void AnimationFrameHandler::OnCreate() {
    if (_anchor.Empty())
        _anchor = Object().Handle();
    // Before Init this only stores "Run" as the pending name, and a later request made before Init
    // replaces it.
    runAnimationNamed("Run");
    tStartupScript = engine::WeakRef(Object().AddComponent<AnimationStartUpScr>());
}

// Adds the renderer on first use, so callers always get one.
engine::QuadRenderer& AnimationFrameHandler::quad() {
    if (auto* renderer = Object().GetComponent<engine::QuadRenderer>())
        return *renderer;
    return Object().AddComponent<engine::QuadRenderer>();
}

void AnimationFrameHandler::Init() {
    engine::Log& log = GetRuntime().GetLog();
    if (mbInitialized) {
        log.Warning("Initiailization more than once");
        return;
    }
    const engine::SpriteQuadManager* manager = mSpriteManager.Get();
    // Returning here leaves mbInitialized false and the starter in place, so Init can be called
    // again once both are available.
    if (!manager || _SpriteAtlasDataHandler.Empty()) {
        log.Warning("Sprite manager or atlas not available");
        return;
    }
    if (AnimationStartUpScr* starter = tStartupScript.Get())
        GetRuntime().Destroy(*starter);
    // A material of its own: each object shows its own frame of the shared texture.
    engine::QuadRenderer& renderer = quad();
    auto material = std::make_shared<engine::Material>(renderer.GetMaterial());
    material->texture = manager->Texture();
    renderer.SetSharedMaterial(std::move(material));
    setFrameWithName(_SpriteFrameName);
    // Must be set before the pending animation runs, or runAnimationNamed would only store the
    // name again.
    mbInitialized = true;
    if (!mdefaultAnimation.empty())
        runAnimationNamed(std::exchange(mdefaultAnimation, {}));
}

const LoadedSpriteDataParams* AnimationFrameHandler::getSpriteDataParamWithName(
    std::string_view p_filename) {
    return SpriteAtlasDataHandler::frameOrLog(_SpriteAtlasDataHandler, p_filename,
                                              GetRuntime().GetLog());
}

engine::UvRect AnimationFrameHandler::getUVCoordForFrame(std::string_view frameName) {
    const engine::SpriteQuadManager* manager = mSpriteManager.Get();
    // The lookup gives null for a frame it cannot find, so the result is tested before use.
    const LoadedSpriteDataParams* frame = getSpriteDataParamWithName(frameName);
    if (!manager || !frame)
        return {{0, 0}, {0, 0}};
    return manager->ToUv(frame->pixelRect());
}

void AnimationFrameHandler::setFrameWithName(std::string_view frameName) {
    const engine::SpriteQuadManager* manager = mSpriteManager.Get();
    const LoadedSpriteDataParams* frame = getSpriteDataParamWithName(frameName);
    if (!manager || !frame)
        return;
    const engine::UvRect uv = manager->ToUv(frame->pixelRect());
    // Offset and scale select one frame's part of the texture. They belong to the material, which
    // is why Init gives each object its own copy.
    engine::Material& material = quad().GetMaterial();
    material.textureOffset = uv.origin;
    material.textureScale = uv.size;
}

// Switches the renderer alone; the object and its running animation are not touched.
void AnimationFrameHandler::setVisible(bool p_boolVal) {
    quad().SetEnabled(p_boolVal);
}

const AnimationDataParams* AnimationFrameHandler::getAnimationDataForAnimationName(
    std::string_view animationName) {
    for (const AnimationDataParams& data : _ArrAnimationdata)
        if (data._name == animationName)
            return &data;
    return nullptr;
}

std::vector<engine::UvRect> AnimationFrameHandler::getUVCoordForAnimationName(
    std::string_view animationName) {
    const AnimationDataParams* data = getAnimationDataForAnimationName(animationName);
    if (!data) {
        GetRuntime().GetLog().Warning("No such animation available");
        return {};
    }
    // A missing frame adds a zero rectangle instead of being skipped, so index i here still
    // matches _frameNames[i].
    std::vector<engine::UvRect> coords;
    for (const std::string& frameName : data->_frameNames)
        coords.push_back(getUVCoordForFrame(frameName));
    return coords;
}

void AnimationFrameHandler::runAnimationNamed(const std::string& animationName) {
    if (!mbInitialized) {
        mdefaultAnimation = animationName;
        return;
    }
    // The current animation is ended before the new name is looked up, so an unknown name still
    // stops it.
    if (FrameAnimation* current = mCurFrameAnimation.Get()) {
        current->meState = ActionState::ActionNotRunning;
        GetRuntime().Destroy(*current);
        mCurFrameAnimation.Reset();
    }
    const AnimationDataParams* data = getAnimationDataForAnimationName(animationName);
    if (!data) {
        GetRuntime().GetLog().Warning("Animation doesnt exist");
        return;
    }
    auto& animation = Object().AddComponent<FrameAnimation>();
    animation.animationName = data->_name;
    // _fps is a length here, not a rate: 30 gives 0.5 seconds, and a larger value plays more
    // slowly.
    animation._duration = static_cast<float>(data->_fps) / 60.0f;
    animation._repeatCount = data->_loopCycles;
    // The handler is captured weakly, so a completion that arrives after it is gone does nothing.
    // The callback and the values above are set before runAction starts the animation.
    animation.animationCompleteCallBack = [self = engine::WeakRef(*this)](FrameAnimation& done) {
        if (AnimationFrameHandler* handler = self.Get())
            handler->AnimationCompleted(done);
    };
    animation.runAction();
    mCurFrameAnimation = engine::WeakRef(animation);
}

void AnimationFrameHandler::AnimationCompleted(FrameAnimation&) {
    if (animationCompleteCallBack)
        animationCompleteCallBack();
}

}  // namespace framework
