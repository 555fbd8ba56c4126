// The timed action: a component on a holder object of its own that changes something over
// time once runAction() is called, and reports its completion to the one container or wrapper
// that owns it. Actions made self-held also destroy their holder when they complete.
//
// Three ways to make one, none of which runs it:
//   create(actionObject, ...)  attaches to the given holder; the caller destroys it.
//   create(scene, ...)         self-held: a new holder in `scene`, named after the class.
//   AddComponent, then actionWith...(...)  the caller configures and destroys it.
// Targets are weak handles: an action never keeps alive what it changes.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/Delegate.h"

namespace framework {

enum class ActionState : int {
    ActionNotRunning = 0,
    ActionRun = 1,
    ActionPause = 2,
    ActionComplete = 3,
};

class CAction;
// The children of a container, in order; a reference cannot be an empty slot.
using ActionList = std::vector<std::reference_wrapper<CAction>>;

class CAction : public engine::Component {
  public:
    using internalCallBack = Delegate<CAction&>;

    // Set by the container or wrapper that owns this action, called when it completes.
    internalCallBack internalAnimationCallBack;
    // When set, bound to this action's own release and called right after the owner's callback.
    internalCallBack autoReleaseCallBack;
    // Cleared by an easing wrapper: from then on only the wrapper drives this action.
    bool _SelfUpdate = true;
    float _duration = 1;

    // Starts, or restarts from the present values.
    virtual void runAction() {}
    virtual void pauseAction() {}
    virtual void resumeAction() {}
    // Applies the state at `completion` (0 start, 1 end) for a wrapper that drives this action.
    virtual void setCompletion(float completion);
    // Destroys the holder of `action` at the end of the frame.
    virtual void autoReleaseAfterCompletion(CAction& action);

    void removeAutoRelease() { autoReleaseCallBack = {}; }

  protected:
    // The owner's callback, then the release when it is set. Everything that reacts to the
    // completion runs inside this call, in the same frame step.
    void notifyCompletion();
    void setAutoRelease();
    void logMissingTarget() const;
    // Seconds of scaled time in this frame.
    float frameTime() const;

    // What every creator does. On the holder the caller gives: a T configured by
    // `configure(args...)`, one of its actionWith... operations, with no release set.
    template <class T, class Configure, class... Args>
    static T& createAction(engine::SceneObject& actionObject, Configure configure, Args&&... args) {
        T& action = actionObject.AddComponent<T>();
        std::invoke(configure, action, std::forward<Args>(args)...);
        return action;
    }
    // Self-held: the same on a new holder named `holderName`, which the T releases when it
    // completes.
    template <class T, class Configure, class... Args>
    static T& createAction(engine::Scene& scene, std::string holderName, Configure configure,
                           Args&&... args) {
        T& action = createAction<T>(scene.CreateObject(std::move(holderName)), configure,
                                    std::forward<Args>(args)...);
        action.setAutoRelease();
        return action;
    }
};

}  // namespace framework
