// What covers the swap of the director's scenes: its entry ends with the screen covered (the
// director then creates the next scene), its exit uncovers it.
#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "framework/Delegate.h"

namespace framework {

class SceneTransition : public engine::Component {
  public:
    using SceneTransitionCompletedDelegate = Delegate<>;

    SceneTransitionCompletedDelegate _sceneTransitionEntryCompleted;
    SceneTransitionCompletedDelegate _sceneTransitionExitCompleted;

    virtual void create(SceneTransitionCompletedDelegate entryCompleted,
                        SceneTransitionCompletedDelegate exitCompleted, float duration) {
        _sceneTransitionEntryCompleted = std::move(entryCompleted);
        _sceneTransitionExitCompleted = std::move(exitCompleted);
        duration_ = duration;
    }
    virtual void startSceneTransitionEntry() {}
    virtual void startSceneTransitionExit() {}

  protected:
    float duration_ = 0;  // seconds, entry and exit together
};

}  // namespace framework
