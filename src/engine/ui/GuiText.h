// A text in screen space: one line drawn at its anchor (the object's position x and y as
// fractions of the viewport, as for pictures) plus a pixel offset, in a font of a pixel size,
// coloured by its material so that colour actions and fades reach it as they reach a quad's.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Label.h"
#include "engine/ui/Material.h"

namespace engine {

class GuiText : public Component {
  public:
    GuiText() : material_(std::make_shared<Material>()) {}

    std::string text;
    Vec2 pixelOffset;
    int fontSize = 16;  // screen pixels
    // A typeface name; the app draws every name with its own typeface.
    std::string font;
    TextAlign align = TextAlign::Center;
    bool bold = false;

    Material& GetMaterial() const { return *material_; }
    // The material itself, for referring to it weakly; an empty pointer gives a fresh one.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The point the line is drawn at, in a viewport of `viewportSize` pixels.
    Vec2 PointInViewport(Vec2 viewportSize) const;

  private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
