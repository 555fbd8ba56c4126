/*
 * Queues scene requests by name and carries them out from OnUpdate, one swap at a time. Without a
 * cover, one update creates the next root and the following one swaps it in. With a cover, its
 * first callback creates the root, the next update swaps it and starts the cover's exit, and the
 * exit callback frees the director for another request. isTransitionStarted stays set throughout,
 * holding back later requests.
 */
#include "framework/GameDirector.h"

#include "engine/core/Runtime.h"
#include "framework/InstanceSlot.h"
#include "framework/SceneBase.h"
#include "framework/SceneTransitionFade.h"

namespace framework {

GameDirector* GameDirector::Instance(engine::Runtime& runtime) {
    return InstanceSlot<GameDirector>::Get(runtime);
}

void GameDirector::OnStart() {
    InstanceSlot<GameDirector>::Set(GetRuntime(), *this);
    loadWithScene(mFirstScene);
    // The later request replaces the earlier one.
    replaceScene("GamePlay");
}

void GameDirector::OnDestroy() {
    // The cover sits on a root object of its own, so it has to be destroyed separately.
    if (SceneTransition* cover = transition())
        GetRuntime().Destroy(cover->Object());
}

void GameDirector::loadWithScene(const std::string& name) {
    GetRuntime().GetLog().Info("loading scene 3" + name);
    // Only the plain loadWithScene sets the frame rate; replaceScene leaves it alone but pauses
    // the live scene.
    GetRuntime().GetClock().SetTargetFrameRate(kTargetFrameRate);
    _nextSceneToLoad = name;
}

void GameDirector::loadWithScene(const std::string& name, SceneTransitionTypes type,
                                 float duration) {
    GetRuntime().GetLog().Info("loading scene 1" + name);
    enableTransition(type, duration);
    loadWithScene(name);
}

void GameDirector::replaceScene(const std::string& name) {
    GetRuntime().GetLog().Info("loading scene 2" + name);
    _nextSceneToLoad = name;
    if (SceneBase* live = _scene.Get())
        live->pauseTheScene();
}

void GameDirector::replaceScene(const std::string& name, SceneTransitionTypes type,
                                float duration) {
    GetRuntime().GetLog().Info("loading scene 3" + name);
    enableTransition(type, duration);
    replaceScene(name);
}

void GameDirector::enableTransition(SceneTransitionTypes type, float duration) {
    // A request with a transition brings its transition along, so that one always exists
    // while transitions are enabled.
    _currentScenTransitionType = type;
    isSceneTransitionEnabled = true;
    // A cover still in use is kept along with its own duration; the new duration then has no
    // effect.
    if (!transition())
        createSceneTransition(duration);
}

SceneTransition* GameDirector::transition() const {
    return _currentSceneTransition.Get();
}

void GameDirector::OnUpdate() {
    // The swap comes before the check for pending names, so without a cover a waiting request can
    // start in the same update.
    if (!_nextScene.Empty()) {
        removePreviousScene();
        if (SceneTransition* cover = transition(); cover && isSceneTransitionEnabled)
            cover->startSceneTransitionExit();
        else
            isTransitionStarted = false;
    }
    if (!_nextSceneToLoad.empty() && !isTransitionStarted) {
        isTransitionStarted = true;
        if (SceneTransition* cover = transition(); cover && isSceneTransitionEnabled)
            cover->startSceneTransitionEntry();
        else
            loadNextScene();
    }
}

// The first entry with the name wins. The pointer refers into mArrScenes, so it must not be kept
// across changes to that list; a miss leaves the index as it was.
const engine::Template* GameDirector::getSceneTemplate(const std::string& name) {
    for (std::size_t i = 0; i < mArrScenes.size(); ++i)
        if (mArrScenes[i]._sceneName == name) {
            mCurrentLoadedSceneIndex = static_cast<int>(i);
            return &mArrScenes[i]._sceneTemplate;
        }
    return nullptr;
}

void GameDirector::loadNextScene() {
    // Read only now, so a request made while the cover was coming in replaces the one that started
    // it. Clearing the name before the root is created keeps a request made during creation.
    const std::string name = _nextSceneToLoad;
    _nextSceneToLoad.clear();
    const engine::Template* templ = getSceneTemplate(name);
    SceneBase* next = nullptr;
    if (templ) {
        engine::SceneObject& root = GetScene().Instantiate(*templ, {}, &Object());
        root.SetActive(true);
        next = root.GetComponent<SceneBase>();
        if (!next) {
            // A root without a SceneBase could not be paused, resumed or swapped, so it is removed
            // again.
            GetRuntime().Destroy(root);
            GetRuntime().GetLog().Error("Scene template \"" + name + "\" has no SceneBase");
        }
    } else {
        GetRuntime().GetLog().Error("No scene template named \"" + name + "\"");
    }
    if (!next) {
        // Nothing to swap in: the live scene stays, and the director takes requests again.
        if (SceneTransition* cover = transition(); cover && isSceneTransitionEnabled)
            cover->startSceneTransitionExit();
        else
            isTransitionStarted = false;
        return;
    }
    _nextScene = engine::WeakRef(*next);
    // Stays paused until removePreviousScene resumes it in a later update.
    next->pauseTheScene();
}

void GameDirector::removePreviousScene() {
    // There is no live scene at the first swap, so nothing is torn down then.
    if (SceneBase* live = _scene.Get()) {
        live->destroyScene();
        GetRuntime().Destroy(live->Object());
    }
    // The old root has been told and handed over for destruction before the new one is resumed, so
    // the two never run as the live scene together.
    _scene = _nextScene;
    _nextScene.Reset();
    if (SceneBase* live = _scene.Get()) {
        live->resumeTheScene();
        live->sceneLoadComplete();
    }
}

void GameDirector::pauseTheGame() {
    if (SceneBase* live = _scene.Get())
        live->pauseTheScene();
}

void GameDirector::resumeTheGame() {
    if (SceneBase* live = _scene.Get())
        live->resumeTheScene();
}

void GameDirector::createSceneTransition(float duration) {
    // A root object of its own, made after the scenes' roots so that it is drawn over them.
    engine::SceneObject& holder = GetScene().CreateObject("SceneTransition");
    SceneTransition* cover = nullptr;
    switch (_currentScenTransitionType) {
        case SceneTransitionTypes::Fade:
            cover = &holder.AddComponent<SceneTransitionFade>();
            break;
    }
    _currentSceneTransition = engine::WeakRef(*cover);
    // The first callback creates the next root, the second ends the whole change.
    cover->create([this] { loadNextScene(); }, [this] { sceneTransitionExitCompleted(); },
                  duration);
}

void GameDirector::sceneTransitionExitCompleted() {
    if (SceneTransition* cover = transition())
        GetRuntime().Destroy(cover->Object());
    // Reset at once so that transition() reports none. A later plain request then swaps without a
    // cover, although transitions stay enabled, and one with a transition makes a new cover.
    _currentSceneTransition.Reset();
    isTransitionStarted = false;
}

}  // namespace framework
