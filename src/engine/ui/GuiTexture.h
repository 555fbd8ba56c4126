// A picture in screen space: a texture drawn into a rectangle of screen pixels (origin
// bottom-left, y up) with a tint colour. Screens built of such pictures find what was touched
// with the hit test.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GuiTexture : public Component {
  public:
    Rect PixelRect() const { return pixelRect_; }
    void SetPixelRect(Rect rect) { pixelRect_ = rect; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string name) { texture_ = std::move(name); }

    // Whether the screen point (pixels) lies on the picture, edges included.
    bool HitTest(Vec2 screenPoint) const;

  private:
    Rect pixelRect_;
    Color color_;
    std::string texture_;
};

}  // namespace engine
