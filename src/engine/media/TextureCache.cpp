#include "engine/media/TextureCache.h"

#include <SDL_image.h>

#include "engine/core/Resources.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer& renderer, std::filesystem::path assetFolder, Log& log)
    : renderer_(renderer), assetFolder_(std::move(assetFolder)), log_(log) {}

SDL_Texture* TextureCache::Get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end())
        return it->second.get();
    if (!IsSafeResourceName(name)) {
        log_.Warning("Not a picture name: " + name);
        return textures_.emplace(name, nullptr).first->second.get();
    }
    std::filesystem::path file = assetFolder_ / name;
    if (!file.has_extension())
        file += ".png";
    TextureHandle texture(IMG_LoadTexture(&renderer_, file.c_str()));
    if (!texture)
        log_.Warning("Cannot load picture " + file.string() + ": " + IMG_GetError());
    else
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return textures_.emplace(name, std::move(texture)).first->second.get();
}

}  // namespace engine
