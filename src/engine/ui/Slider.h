// A horizontal control for a value in a range: pressing on it sets the value under the pointer,
// and dragging moves it while the press lasts. Listeners hear every change.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Slider : public Component {
  public:
    bool interactable = true;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    float Value() const { return value_; }
    // Clamps to the range (and rounds, for whole numbers) and tells the listeners if it changed.
    void SetValue(float value);
    // Where the value lies in the range, from 0 to 1.
    float NormalizedValue() const;
    void AddListener(std::function<void(float)> handler) {
        handlers_.push_back(std::move(handler));
    }

  protected:
    // Widgets need the input router: the first one makes it.
    void OnCreate() override;
    void OnUpdate() override;

  private:
    float value_ = 0;
    bool dragging_ = false;
    std::vector<std::function<void(float)>> handlers_;
};

}  // namespace engine
