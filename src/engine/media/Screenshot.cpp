/*
 * Copies a renderer's output, or the part of it that a given area covers, into a surface and saves
 * that as a PNG. Each failing step throws, and the surface handle frees the pixels on the way out.
 */
#include "engine/media/Screenshot.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/media/SdlHandles.h"
#include "engine/media/SdlLibraries.h"

namespace engine {

void SaveScreenshot(SDL_Renderer& renderer, const std::filesystem::path& file,
                    const std::optional<Rect>& area) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(&renderer, &width, &height) != 0)
        throw MediaError(std::string("Cannot read the picture size: ") + SDL_GetError());
    SDL_Rect part{0, 0, width, height};
    if (area) {
        // SDL counts rows from the top.
        const int left = static_cast<int>(std::lround(area->x));
        // Edges are rounded, not sizes. At an output height of 100, y 10 and height 20 give bottom
        // 10 and top 30, so SDL's rectangle starts at row 70 and is 20 high.
        const int bottom = static_cast<int>(std::lround(area->y));
        const int right = static_cast<int>(std::lround(area->x + area->width));
        const int top = static_cast<int>(std::lround(area->y + area->height));
        const SDL_Rect wanted{left, height - top, right - left, top - bottom};
        // An area partly outside the output is cut down to the visible part.
        if (!SDL_IntersectRect(&wanted, &part, &part))
            throw MediaError("The area to save is off the screen");
    }
    SurfaceHandle picture(
        SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture || SDL_RenderReadPixels(&renderer, &part, SDL_PIXELFORMAT_ARGB8888,
                                         picture->pixels, picture->pitch) != 0)
        throw MediaError(std::string("Cannot read the picture back: ") + SDL_GetError());
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    if (IMG_SavePNG(picture.get(), file.c_str()) != 0)
        throw MediaError("Cannot save " + file.string() + ": " + IMG_GetError());
}

}  // namespace engine
