// Saving what a renderer has drawn as a PNG file.
#pragma once

#include <filesystem>
#include <optional>

#include <SDL.h>

#include "engine/core/Math.h"

namespace engine {

// Reads the renderer's output back, all of it or the part inside `area` (screen pixels, origin
// bottom left, rounded to whole pixels), and writes it to `file`; throws MediaError on failure.
void SaveScreenshot(SDL_Renderer& renderer, const std::filesystem::path& file,
                    const std::optional<Rect>& area = std::nullopt);

}  // namespace engine
