// A filled rectangle on screen, optionally textured: panels, backgrounds, pictures. A raycast
// target catches pointer presses, so controls beneath it are not reached.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PixelTexture.h"

namespace engine {

class Image : public Component {
  public:
    Color color = Color::White();
    std::string texture;  // resource name of a PNG; empty: a plain colour
    // A picture's encoded bytes (PNG or JPEG) fetched at run time, drawn in place of `texture`.
    std::shared_ptr<const std::string> picture;
    // A picture made in memory, shown instead of `texture` when set.
    std::shared_ptr<const PixelTexture> pixels;
    bool raycastTarget = true;
    float cornerRadius = 0;  // reference pixels
};

}  // namespace engine
