/*
 * Finds or makes the texture for a picture, given either by resource name or as encoded bytes in
 * memory. Both ways look in their own map first, then decode, turn on alpha blending and note the
 * new pixels on the draw list. Failures are stored as empty handles, so a bad picture is neither
 * decoded nor reported again on each draw.
 */
#include "engine/media/TextureCache.h"

#include <filesystem>
#include <optional>

#include <SDL_image.h>

namespace engine {

TextureCache::TextureCache(DrawList& list, const Resources& resources, Log& log)
    : list_(list), resources_(resources), log_(log) {}

SDL_Texture* TextureCache::Get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end())
        return it->second.get();
    if (!IsSafeResourceName(name)) {
        log_.Warning("Not a picture name: " + name);
        return textures_.emplace(name, nullptr).first->second.get();
    }
    const bool hasExtension = std::filesystem::path(name).has_extension();
    // "ui/logo" is looked up as png, while a name such as "ui/photo.jpg" keeps its own extension.
    auto texture = resources_.Load<TextureHandle>(
        name, hasExtension ? "" : "png", log_,
        [this](const std::filesystem::path& file, Log& log) -> std::optional<TextureHandle> {
            TextureHandle loaded(IMG_LoadTexture(&list_.Renderer(), file.c_str()));
            if (!loaded) {
                log.Warning("Cannot load picture " + file.string() + ": " + IMG_GetError());
                return std::nullopt;
            }
            SDL_SetTextureBlendMode(loaded.get(), SDL_BLENDMODE_BLEND);
            list_.NotePixels();
            return loaded;
        });
    return textures_.emplace(name, texture ? std::move(*texture) : TextureHandle())
        .first->second.get();
}

// The bytes are recognised by address, not content, and `picture` must not be null.
SDL_Texture* TextureCache::Get(const std::shared_ptr<const std::string>& picture) {
    // Must run before the lookup: a new string may sit at a freed one's address and would
    // otherwise get the old texture.
    std::erase_if(pictures_, [](const auto& entry) { return entry.second.bytes.expired(); });
    if (auto it = pictures_.find(picture.get()); it != pictures_.end())
        return it->second.texture.get();
    SDL_RWops* stream = SDL_RWFromConstMem(picture->data(), static_cast<int>(picture->size()));
    // The 1 makes SDL_image close the stream, also when decoding fails.
    TextureHandle texture(stream ? IMG_LoadTexture_RW(&list_.Renderer(), stream, 1) : nullptr);
    if (!texture)
        log_.Warning(std::string("Cannot show a downloaded picture: ") + IMG_GetError());
    else {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        list_.NotePixels();
    }
    return pictures_.emplace(picture.get(), Decoded{picture, std::move(texture)})
        .first->second.texture.get();
}

}  // namespace engine
