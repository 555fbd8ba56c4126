// Making sprite objects and adding their animations by a naming convention: frames named
// namePath + number + ".png" ("walk" and 3 give walk1.png, walk2.png, walk3.png). Animations
// reach a sprite's quad when the quad is made, so they are added before the sprite sets itself
// up, or followed by changeSprite.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "engine/ui/SpriteQuadManager.h"
#include "framework/AnimationDataParams.h"
#include "framework/SpriteAtlasDataHandler.h"
#include "framework/SpriteData.h"

namespace framework {

class CLabelAtlas;
class CProgressBar;

class SpriteQuadHelper {
  public:
    using Manager = engine::Weak<engine::SpriteQuadManager>;
    using Atlas = engine::Weak<SpriteAtlasDataHandler>;

    // Removes the object's sprite quad, if any, then destroys the object.
    static void destroyMyObject(engine::SceneObject& object);
    static void destroyMyLabel(CLabelAtlas& label);
    static void destroyMyProgress(CProgressBar& progress);

    // A new object named `objectName`, at `position` plus its parent's world position, with a
    // sprite showing `fileName` on `zOrder`.
    static engine::SceneObject& createSceneObject(engine::Scene& scene, std::string objectName,
                                                  engine::SceneObject* parent,
                                                  engine::Vec3 position, Manager spriteManger,
                                                  Atlas spriteAtlasDataHandler,
                                                  std::string fileName, int zOrder);
    // The same, set up at once rather than at the end of the frame.
    static engine::SceneObject& createSceneObjectWithInit(
        engine::Scene& scene, std::string objectName, engine::SceneObject* parent,
        engine::Vec3 position, Manager spriteManger, Atlas spriteAtlasDataHandler,
        std::string fileName, int zOrder);
    static engine::SceneObject& createEmptySceneObject(engine::Scene& scene, std::string objectName,
                                                       engine::SceneObject* parent,
                                                       engine::Vec3 position);

    static AnimationDataParams& createNewAnimationDataParam(SpriteData& sprData);
    // These do nothing on an object without a sprite. One frame, namePath + ".png", kept on.
    static void addSingleFrameAnimationTo(engine::SceneObject& object, const std::string& namePath,
                                          std::string animName);
    static void addAnimationTo(engine::SceneObject& object, const std::string& namePath,
                               std::string animName, const std::vector<int>& frames, int fps,
                               int loop);
    // Frames 1 to `frames`.
    static void addAnimationTo(engine::SceneObject& object, const std::string& namePath,
                               std::string animName, int frames, int fps, int loop);
    // As addAnimationTo, and played as soon as the sprite is set up.
    static void addDefaultAnimationTo(engine::SceneObject& object, const std::string& namePath,
                                      std::string animName, const std::vector<int>& frames, int fps,
                                      int loop);
    static void addDefaultAnimationTo(engine::SceneObject& object, const std::string& namePath,
                                      std::string animName, int frames, int fps, int loop);
    // The endless idle animation, "ideal".
    static void addIdealAnimationTo(engine::SceneObject& object, const std::string& namePath,
                                    const std::vector<int>& frames, int fps);
    static void addIdealAnimationTo(engine::SceneObject& object, const std::string& namePath,
                                    int frames, int fps);
    // Frames 1 to `frames`, ascending: the same list as addAnimationTo's.
    static void addReverseAnimationTo(engine::SceneObject& object, const std::string& namePath,
                                      std::string animName, int frames, int fps, int loop);

    // namePath + each number + ".png".
    static std::vector<std::string> frameNames(const std::string& namePath,
                                               const std::vector<int>& frames);
    static std::vector<int> firstFrames(int count);
};

}  // namespace framework
