// Saving what a renderer has drawn as a PNG file.
#pragma once

#include <filesystem>

#include <SDL.h>

namespace engine {

// Reads the renderer's output back and writes it to `file`; throws MediaError on failure.
void SaveScreenshot(SDL_Renderer& renderer, const std::filesystem::path& file);

}  // namespace engine
