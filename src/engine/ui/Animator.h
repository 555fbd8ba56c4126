// Animation states of a sprite and the triggers that switch between them. Each state shows one
// picture; a timed state moves on to its next state when its time is up (a flap settles back
// into gliding), and a trigger switches to the state its transition names. Whatever draws the
// sprite follows the states through OnStateEntered.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimatorState {
    std::string name{};
    std::string picture{};  // resource name of what the sprite shows in this state
    float duration = 0;     // seconds of scaled time; 0: stays until a trigger
    std::string next{};     // the state that follows a timed one
};

class Animator : public Component {
  public:
    // The first state added is the one the animator starts in.
    void AddState(AnimatorState state);
    // `trigger` switches to `to` from the state `from`, or from any state when `from` is empty.
    void AddTransition(std::string trigger, std::string to, std::string from = {});
    // Switches at once along the first matching transition, restarting the state if it is the
    // current one; a trigger that matches none is dropped.
    void SetTrigger(const std::string& trigger);

    const std::string& CurrentState() const;
    const std::string& CurrentPicture() const;
    // Called with every state entered, the first one included.
    void OnStateEntered(std::function<void(const AnimatorState&)> listener);

  protected:
    void OnUpdate() override;

  private:
    struct Transition {
        std::string trigger;
        std::string to;
        std::string from;
    };
    void Enter(const std::string& name);

    std::vector<AnimatorState> states_;
    std::vector<Transition> transitions_;
    std::vector<std::function<void(const AnimatorState&)>> listeners_;
    std::size_t current_ = 0;
    float timeInState_ = 0;
};

}  // namespace engine
