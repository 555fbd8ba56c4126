// An on/off control; a click flips it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle : public Component {
  public:
    bool interactable = true;

    bool IsOn() const { return isOn_; }
    // Sets the state and tells the listeners if it changed.
    void SetIsOn(bool on);
    void AddListener(std::function<void(bool)> handler) { handlers_.push_back(std::move(handler)); }

  protected:
    // Widgets need the input router: the first one makes it.
    void OnCreate() override;

  private:
    bool isOn_ = false;
    std::vector<std::function<void(bool)>> handlers_;
};

}  // namespace engine
