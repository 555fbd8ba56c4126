/*
 * Draws the runtime's scene into a surface in memory through a software renderer. Every way of
 * drawing first passes through FitScreen, which makes the surface, its renderer and the painter on
 * first use and again when the screen size changes. Until then there is no surface to read.
 */
#include "engine/media/OffscreenCanvas.h"

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/media/Screenshot.h"
#include "engine/media/SdlLibraries.h"

namespace engine {

OffscreenCanvas::OffscreenCanvas(Runtime& runtime) : runtime_(runtime) {}

void OffscreenCanvas::FitScreen() {
    const Screen& screen = runtime_.GetScreen();
    if (surface_ && surface_->w == screen.Width() && surface_->h == screen.Height())
        return;
    // The painter holds textures of the old renderer: it goes first.
    painter_.reset();
    // The renderer draws into the surface, so it goes before the surface is replaced.
    renderer_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, screen.Width(), screen.Height(), 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (!surface_)
        throw MediaError(std::string("Cannot make a picture: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_)
        throw MediaError(std::string("Cannot make a software renderer: ") + SDL_GetError());
    painter_ = std::make_unique<SdlRenderer>(*renderer_, runtime_.GetService<Resources>(),
                                             runtime_.GetLog());
}

void OffscreenCanvas::Draw() {
    FitScreen();
    painter_->Draw(runtime_);
    // SDL may hold drawing back in a queue; presenting carries it into the surface's pixels.
    SDL_RenderPresent(renderer_.get());
}

bool OffscreenCanvas::DrawIfChanged() {
    FitScreen();
    // After a change of size the painter is new and has no earlier frame to compare with.
    if (!painter_->DrawIfChanged(runtime_))
        return false;
    SDL_RenderPresent(renderer_.get());
    return true;
}

void OffscreenCanvas::Shot(const std::filesystem::path& file, const std::optional<Rect>& area) {
    // Draws in full, whether or not anything changed, so the saved picture is the current scene.
    Draw();
    SaveScreenshot(*renderer_, file, area);
}

}  // namespace engine
