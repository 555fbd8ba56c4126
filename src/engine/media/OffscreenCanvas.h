// Headless drawing: SDL's software renderer over a picture in memory the size of the runtime's
// screen. Draws only when asked, for a screenshot.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/media/SdlHandles.h"
#include "engine/media/SdlRenderer.h"

namespace engine {

class Runtime;

class OffscreenCanvas {
  public:
    // Pictures and fonts come from the runtime's assets folder.
    explicit OffscreenCanvas(Runtime& runtime);

    // Draws the current scene and saves it, or only `area` of it, as a PNG.
    void Shot(const std::filesystem::path& file, const std::optional<Rect>& area = std::nullopt);
    // Draws the current scene; the picture's pixels are then readable through Surface().
    void Draw();
    // Draws it only when the picture would differ from the last one drawn, as the window does;
    // returns whether it drew.
    bool DrawIfChanged();
    const SDL_Surface& Surface() const { return *surface_; }

  private:
    // Makes a new picture when the screen size has changed since the last draw.
    void FitScreen();

    Runtime& runtime_;
    SurfaceHandle surface_;
    RendererHandle renderer_;
    std::unique_ptr<SdlRenderer> painter_;
};

}  // namespace engine
