/*
 * Runs a small state machine whose changes all go through Enter, whether a trigger or an expired
 * timer causes them. Enter finds the state by name, restarts its clock and tells the listeners.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

// The getters return references, so the empty result needs storage that outlives the call.
const std::string kNone;

}  // namespace

void Animator::AddState(AnimatorState state) {
    states_.push_back(std::move(state));
    // Listeners registered before any state hear of the first one here; later ones hear of it in
    // OnStateEntered.
    if (states_.size() == 1)
        for (const auto& listener : listeners_) listener(states_.front());
}

void Animator::AddTransition(std::string trigger, std::string to, std::string from) {
    transitions_.push_back({std::move(trigger), std::move(to), std::move(from)});
}

void Animator::SetTrigger(const std::string& trigger) {
    const std::string& state = CurrentState();
    for (const Transition& t : transitions_) {
        // Transitions are tried in the order added, so an earlier one with an empty from beats a
        // later, more specific one.
        if (t.trigger == trigger && (t.from.empty() || t.from == state)) {
            Enter(t.to);
            return;
        }
    }
}

const std::string& Animator::CurrentState() const {
    return states_.empty() ? kNone : states_[current_].name;
}

const std::string& Animator::CurrentPicture() const {
    return states_.empty() ? kNone : states_[current_].picture;
}

void Animator::OnStateEntered(std::function<void(const AnimatorState&)> listener) {
    if (!states_.empty())
        listener(states_[current_]);
    listeners_.push_back(std::move(listener));
}

void Animator::OnUpdate() {
    if (states_.empty() || states_[current_].duration <= 0)
        return;
    timeInState_ += GetRuntime().GetClock().DeltaTime();
    if (timeInState_ >= states_[current_].duration)
        Enter(states_[current_].next);
}

void Animator::Enter(const std::string& name) {
    const auto it = std::ranges::find(states_, name, &AnimatorState::name);
    if (it == states_.end()) {
        GetRuntime().GetLog().Warning("Animator of " + Object().Name() + " has no state " + name);
        return;
    }
    current_ = static_cast<std::size_t>(it - states_.begin());
    // Overshoot isn't carried over: leaving a 0.3-second state at 0.35 starts the next at 0.
    timeInState_ = 0;
    // Copied, like the listener list below, because a listener may add states or listeners and so
    // reallocate the vectors.
    const AnimatorState entered = states_[current_];
    for (const auto& listener : std::vector(listeners_)) listener(entered);
}

}  // namespace engine
