/*
 * Starts SDL, then SDL_ttf, then SDL_image, and stops them in reverse. A throwing constructor
 * skips the destructor, so a failed later step first undoes the earlier ones.
 */
#include "engine/media/SdlLibraries.h"

#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine {

SdlLibraries::SdlLibraries(VideoMode mode) {
    // SDL_Init picks the video driver, so the hint must come first.
    if (mode == VideoMode::Headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw MediaError(std::string("Cannot start SDL video: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        SDL_Quit();
        throw MediaError(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        TTF_Quit();
        SDL_Quit();
        throw MediaError(std::string("Cannot start SDL_image: ") + IMG_GetError());
    }
}

SdlLibraries::~SdlLibraries() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

}  // namespace engine
