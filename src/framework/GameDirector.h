// Shows one scene root of an area of the app at a time and swaps them on request without
// loading engine scenes: the next root is created (paused) in one frame and swapped in the
// next, when the old root is told and destroyed and the new one resumed and told it is in.
// A transition covers the screen while the roots are swapped. The first scene shown is
// "GamePlay", whatever the first scene is set to.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "framework/SceneData.h"

namespace engine {
class Runtime;
}

namespace framework {

class SceneBase;
class SceneTransition;

class GameDirector : public engine::Component {
  public:
    enum class SceneTransitionTypes : int { Fade = 0 };

    static constexpr int kTargetFrameRate = 60;

    std::vector<SceneData> mArrScenes;
    std::string mFirstScene;
    int mCurrentLoadedSceneIndex = -1;  // the template last looked up
    engine::Weak<SceneBase> _scene;
    engine::Weak<SceneBase> _nextScene;
    std::string _nextSceneToLoad;  // empty: nothing pending
    bool isSceneTransitionEnabled = false;
    bool isTransitionStarted = false;
    engine::Weak<SceneTransition> _currentSceneTransition;
    SceneTransitionTypes _currentScenTransitionType = SceneTransitionTypes::Fade;

    // The runtime's director, once one has started.
    static GameDirector* Instance(engine::Runtime& runtime);

    void loadWithScene(const std::string& name);
    void loadWithScene(const std::string& name, SceneTransitionTypes type, float duration);
    void replaceScene(const std::string& name);
    void replaceScene(const std::string& name, SceneTransitionTypes type, float duration);
    void pauseTheGame();
    void resumeTheGame();
    // The template of a scene name, or none.
    const engine::Template* getSceneTemplate(const std::string& name);
    void createSceneTransition(float duration);

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    void enableTransition(SceneTransitionTypes type, float duration);
    void loadNextScene();
    void removePreviousScene();
    void sceneTransitionExitCompleted();
    SceneTransition* transition() const;
};

}  // namespace framework
