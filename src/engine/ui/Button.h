// A control that runs its click handlers when pressed and released on it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Button : public Component {
  public:
    bool interactable = true;

    void AddListener(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    // Runs the handlers as a click would, if the button is usable.
    void Click();
    // Held down by the pointer right now, for the pressed look.
    bool Pressed() const { return pressed_; }

  protected:
    // Widgets need the input router: the first one makes it.
    void OnCreate() override;

  private:
    friend class UiSystem;
    std::vector<std::function<void()>> handlers_;
    bool pressed_ = false;
};

}  // namespace engine
