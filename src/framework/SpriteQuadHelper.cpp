/*
 * Creates and tears down the scene objects that carry sprites, labels and progress bars, and fills
 * in the sprites' animations. The animation methods only append to the list in SpriteData, which
 * reads it when its quad is made. They are therefore meant to be called right after
 * createSceneObject, before the frame ends and the sprite sets itself up. After
 * createSceneObjectWithInit has made the quad, entries added later reach it only when the quad is
 * made again, for instance by changeSprite.
 */
#include "framework/SpriteQuadHelper.h"

#include <numeric>

#include "engine/core/Runtime.h"
#include "framework/AtlasPlacement.h"
#include "framework/CLabelAtlas.h"
#include "framework/CProgressBar.h"

namespace framework {

void SpriteQuadHelper::destroyMyObject(engine::SceneObject& object) {
    // The quad belongs to the sprite manager, so it is taken out there before the object goes. An
    // object without a sprite is simply destroyed.
    if (SpriteData* sprite = object.GetComponent<SpriteData>())
        sprite->removeSprite();
    object.GetRuntime().Destroy(object);
}

void SpriteQuadHelper::destroyMyLabel(CLabelAtlas& label) {
    // The label clears up its own parts first, while its object still exists.
    label.destroyLabel();
    label.GetRuntime().Destroy(label.Object());
}

void SpriteQuadHelper::destroyMyProgress(CProgressBar& progress) {
    progress.destroyProgressBar();
    progress.GetRuntime().Destroy(progress.Object());
}

engine::SceneObject& SpriteQuadHelper::createEmptySceneObject(engine::Scene& scene,
                                                              std::string objectName,
                                                              engine::SceneObject* parent,
                                                              engine::Vec3 position) {
    engine::SceneObject& object = scene.CreateObject(std::move(objectName), parent);
    placeByParent(object, position);
    return object;
}

engine::SceneObject& SpriteQuadHelper::createSceneObject(
    engine::Scene& scene, std::string objectName, engine::SceneObject* parent,
    engine::Vec3 position, Manager spriteManger, Atlas spriteAtlasDataHandler, std::string fileName,
    int zOrder) {
    engine::SceneObject& object =
        createEmptySceneObject(scene, std::move(objectName), parent, position);
    auto& sprite = object.AddComponent<SpriteData>();
    // The fields can be filled after AddComponent because SpriteData's OnCreate only schedules
    // Init and reads none of them yet.
    sprite.mSpriteManager = std::move(spriteManger);
    sprite._SpriteAtlasDataHandler = std::move(spriteAtlasDataHandler);
    sprite._SpriteFrameName = std::move(fileName);
    sprite._ZOrder = zOrder;
    return object;
}

engine::SceneObject& SpriteQuadHelper::createSceneObjectWithInit(
    engine::Scene& scene, std::string objectName, engine::SceneObject* parent,
    engine::Vec3 position, Manager spriteManger, Atlas spriteAtlasDataHandler, std::string fileName,
    int zOrder) {
    engine::SceneObject& object =
        createSceneObject(scene, std::move(objectName), parent, position, std::move(spriteManger),
                          std::move(spriteAtlasDataHandler), std::move(fileName), zOrder);
    // The quad exists on return if the manager and the atlas are set and the frame is found. The
    // Init still due at the end of the frame then does nothing; if either was unset, it tries once
    // more.
    object.GetComponent<SpriteData>()->Init();
    return object;
}

AnimationDataParams& SpriteQuadHelper::createNewAnimationDataParam(SpriteData& sprData) {
    // The reference leads into a vector, so it holds only until the next entry is added; the
    // callers here fill it at once.
    return sprData._ArrAnimationdata.emplace_back();
}

std::vector<std::string> SpriteQuadHelper::frameNames(const std::string& namePath,
                                                      const std::vector<int>& frames) {
    std::vector<std::string> names;
    names.reserve(frames.size());
    // A path of "walk_" with frames 1 and 3 gives "walk_1.png" and "walk_3.png". The numbers are
    // not padded, and their order is the playing order.
    for (int frame : frames) names.push_back(namePath + std::to_string(frame) + ".png");
    return names;
}

std::vector<int> SpriteQuadHelper::firstFrames(int count) {
    // A negative count would turn into a huge size in the cast, so it is raised to 0 and gives an
    // empty list.
    std::vector<int> frames(static_cast<std::size_t>(std::max(count, 0)));
    // Frame numbers start at 1: a count of 3 gives 1, 2, 3.
    std::iota(frames.begin(), frames.end(), 1);
    return frames;
}

void SpriteQuadHelper::addSingleFrameAnimationTo(engine::SceneObject& object,
                                                 const std::string& namePath,
                                                 std::string animName) {
    // The name gets no number here: "hero" becomes "hero.png". An object without a SpriteData is
    // passed over silently.
    if (SpriteData* sprite = object.GetComponent<SpriteData>())
        createNewAnimationDataParam(*sprite) = {._name = std::move(animName),
                                                ._frameNames = {namePath + ".png"},
                                                ._fps = 0,
                                                ._loopCycles = -1};
}

void SpriteQuadHelper::addAnimationTo(engine::SceneObject& object, const std::string& namePath,
                                      std::string animName, const std::vector<int>& frames, int fps,
                                      int loop) {
    // The names are not checked against the atlas at this point; a missing frame is logged and
    // dropped when the sprite builds the animation.
    if (SpriteData* sprite = object.GetComponent<SpriteData>())
        createNewAnimationDataParam(*sprite) = {._name = std::move(animName),
                                                ._frameNames = frameNames(namePath, frames),
                                                ._fps = fps,
                                                ._loopCycles = loop};
}

void SpriteQuadHelper::addAnimationTo(engine::SceneObject& object, const std::string& namePath,
                                      std::string animName, int frames, int fps, int loop) {
    addAnimationTo(object, namePath, std::move(animName), firstFrames(frames), fps, loop);
}

void SpriteQuadHelper::addDefaultAnimationTo(engine::SceneObject& object,
                                             const std::string& namePath, std::string animName,
                                             const std::vector<int>& frames, int fps, int loop) {
    SpriteData* sprite = object.GetComponent<SpriteData>();
    if (!sprite)
        return;
    // Copied before the next statement moves the name away. The sprite plays this animation first
    // when its quad is made, ahead of any idle one.
    sprite->mdefaultAnimation = animName;
    addAnimationTo(object, namePath, std::move(animName), frames, fps, loop);
}

void SpriteQuadHelper::addDefaultAnimationTo(engine::SceneObject& object,
                                             const std::string& namePath, std::string animName,
                                             int frames, int fps, int loop) {
    addDefaultAnimationTo(object, namePath, std::move(animName), firstFrames(frames), fps, loop);
}

void SpriteQuadHelper::addIdealAnimationTo(engine::SceneObject& object, const std::string& namePath,
                                           const std::vector<int>& frames, int fps) {
    // "ideal" is one of the names SpriteData recognises as idle, which makes this the animation it
    // goes back to after another one completes.
    addAnimationTo(object, namePath, "ideal", frames, fps, -1);
}

void SpriteQuadHelper::addIdealAnimationTo(engine::SceneObject& object, const std::string& namePath,
                                           int frames, int fps) {
    addIdealAnimationTo(object, namePath, firstFrames(frames), fps);
}

void SpriteQuadHelper::addReverseAnimationTo(engine::SceneObject& object,
                                             const std::string& namePath, std::string animName,
                                             int frames, int fps, int loop) {
    addAnimationTo(object, namePath, std::move(animName), frames, fps, loop);
}

}  // namespace framework
