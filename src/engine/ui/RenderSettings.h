// Scene-wide drawing settings of one runtime; for now the ambient light colour that lights
// every lit surface of the scene.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace engine {

class Runtime;

class RenderSettings : public Service {
  public:
    explicit RenderSettings(Runtime& runtime);

    Color AmbientLight() const { return ambientLight_; }
    void SetAmbientLight(Color color) { ambientLight_ = color; }

  private:
    Color ambientLight_{0.2f, 0.2f, 0.2f, 1.0f};
};

}  // namespace engine
