// The sign that a screen waits for a server: its scene's object "Busy", shown while a request
// that a living object sent has not completed, hidden otherwise. The sign lies above every
// widget and takes no presses, so the screen stays as usable as without it: a tap still does
// what it would, another request included.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {

class Image;
class Scene;
class SceneObject;

// Lives on an object that stays active, so that it can show and hide the sign.
class BusyIndicator : public Component {
  public:
    Weak<SceneObject> sign;
    Weak<Image> plate;  // pulses while shown, so that the screen reads as alive

  protected:
    void OnUpdate() override;
};

namespace widgets {

// Every scene that talks to a server calls this once: the indicator and its sign "Busy", at
// the top of the screen, in one look for every scene.
SceneObject& AddBusyIndicator(Scene& scene);

}  // namespace widgets

}  // namespace engine
