/*
 * Hands out one SDL texture for each in-memory picture, keyed by the picture's id. Get creates the
 * texture when needed, uploads pixels when the load count differs, and marks the entry as used.
 * EndFrame erases unmarked entries and clears the other marks, so it belongs after the last Get of
 * a frame.
 */
#include "engine/media/PixelTextureCache.h"

#include <cstring>

#include "engine/ui/PixelTexture.h"

namespace engine {

SDL_Texture* PixelTextureCache::Get(const PixelTexture& picture) {
    Entry& entry = entries_[picture.Id()];
    entry.used = true;
    if (!entry.texture) {
        entry.texture.reset(SDL_CreateTexture(&list_.Renderer(), SDL_PIXELFORMAT_RGBA32,
                                              SDL_TEXTUREACCESS_STATIC, picture.Width(),
                                              picture.Height()));
        if (!entry.texture)
            return nullptr;
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(),
                                picture.GetFilter() == PixelTexture::Filter::Point
                                    ? SDL_ScaleModeNearest
                                    : SDL_ScaleModeLinear);
        // A count that differs from the picture's own makes the check below upload in this same
        // call.
        entry.loads = picture.Loads() + 1;  // never uploaded
    }
    if (entry.loads != picture.Loads()) {
        const auto bytes = picture.Bytes();
        const std::size_t row = static_cast<std::size_t>(picture.Width()) * 4;
        flipped_.resize(bytes.size());
        // Rows are swapped top to bottom: with a height of 3, row 0 lands in row 2 and row 1
        // stays.
        for (int y = 0; y < picture.Height(); ++y)
            std::memcpy(&flipped_[(picture.Height() - 1 - y) * row], &bytes[y * row], row);
        SDL_UpdateTexture(entry.texture.get(), nullptr, flipped_.data(), static_cast<int>(row));
        entry.loads = picture.Loads();
        list_.NotePixels();
    }
    return entry.texture.get();
}

void PixelTextureCache::EndFrame() {
    std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
    for (auto& [id, entry] : entries_) entry.used = false;
}

}  // namespace engine
