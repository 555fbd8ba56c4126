// A picture in screen space: a texture drawn into a rectangle of pixels (origin bottom-left,
// y up) with a tint colour, placed in a camera's viewport as GuiPlacement.h tells. Screens built
// of such pictures find what was touched with the hit test.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

class GuiTexture : public Component {
  public:
    // The inset: the rectangle relative to the object's anchor.
    Rect PixelRect() const { return pixelRect_; }
    void SetPixelRect(Rect rect) { pixelRect_ = rect; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string name) { texture_ = std::move(name); }

    // The rectangle on screen in a viewport of `viewportSize` pixels, from its bottom-left
    // corner.
    Rect RectInViewport(Vec2 viewportSize) const;
    // Whether a point, in pixels from the bottom-left corner of the camera's viewport, lies on
    // the picture as that camera shows it, edges included.
    bool HitTest(Vec2 viewportPoint, const Camera& camera) const;

  private:
    Rect pixelRect_;
    Color color_;
    std::string texture_;
};

}  // namespace engine
