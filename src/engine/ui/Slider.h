// A horizontal control for a value in a range: pressing on it sets the value under the pointer,
// and dragging moves it while the press lasts. Listeners hear every change, and press listeners
// the start and the end of each press.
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
    // Told true when a press on the slider begins and false when it ends.
    void AddPressListener(std::function<void(bool)> handler) {
        pressHandlers_.push_back(std::move(handler));
    }
    bool Held() const { return dragging_; }

  protected:
    // Widgets need the input router: the first one makes it.
    void OnCreate() override;
    void OnUpdate() override;

  private:
    float value_ = 0;
    bool dragging_ = false;
    void SetDragging(bool dragging);

    std::vector<std::function<void(float)>> handlers_;
    std::vector<std::function<void(bool)>> pressHandlers_;
};

}  // namespace engine
