/*
 * Opens each size and weight of the typeface once and hands out references to the cached fonts.
 */
#include "engine/media/FontCache.h"

#include <algorithm>
#include <string>

#include "engine/media/SdlLibraries.h"

namespace engine {

TTF_Font& FontCache::Get(int pixelSize, bool bold) {
    // Sizes below 4 pixels are unreadable anyway and some faces refuse them.
    pixelSize = std::max(pixelSize, 4);
    // Made after the clamp, so sizes 1 and 4 share one font.
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return *it->second;
    const auto file = folder_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    FontHandle font(TTF_OpenFont(file.c_str(), pixelSize));
    if (!font)
        throw MediaError("Cannot open font " + file.string() + ": " + TTF_GetError());
    // Taken before the move empties the handle; the font lives as long as the cache.
    TTF_Font& ref = *font;
    fonts_.emplace(key, std::move(font));
    return ref;
}

}  // namespace engine
