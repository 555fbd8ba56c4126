// Blinks a screen-space picture: from fully opaque its alpha falls at 0.7 a second to 0, rises
// to just above one half, falls to 0 again, and so on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/ui/GuiTexture.h"

namespace framework {

class Fadeinfadeout : public engine::Component {
  public:
    engine::Weak<engine::GuiTexture> texture;  // the picture on this object when none is set
    float fadeSpeed = 0;
    float alpha = 1;
    float fadeDir = 0;

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace framework
