#include "engine/media/Screenshot.h"

#include <SDL_image.h>

#include "engine/media/SdlHandles.h"
#include "engine/media/SdlLibraries.h"

namespace engine {

void SaveScreenshot(SDL_Renderer& renderer, const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(&renderer, &width, &height) != 0)
        throw MediaError(std::string("Cannot read the picture size: ") + SDL_GetError());
    SurfaceHandle picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture || SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         picture->pixels, picture->pitch) != 0)
        throw MediaError(std::string("Cannot read the picture back: ") + SDL_GetError());
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    if (IMG_SavePNG(picture.get(), file.c_str()) != 0)
        throw MediaError("Cannot save " + file.string() + ": " + IMG_GetError());
}

}  // namespace engine
