// Pictures by resource name ("ui/logo" is assets/ui/logo.png, or a content folder's own
// ui/logo.png), loaded from PNG with SDL_image on first use and kept for the renderer's life. A
// picture that cannot be loaded, or a name that would climb out of its folder, is reported once
// in the log and drawn as nothing.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/media/DrawList.h"
#include "engine/media/SdlHandles.h"

namespace engine {

class TextureCache {
  public:
    // Textures are made with the list's renderer, and each one made is noted on the list.
    TextureCache(DrawList& list, const Resources& resources, Log& log);

    // The texture, or none when the file is missing or unreadable.
    SDL_Texture* Get(const std::string& name);
    // The texture of encoded picture bytes, decoded on first use and kept while the bytes
    // live; none when they are not a picture.
    SDL_Texture* Get(const std::shared_ptr<const std::string>& picture);

  private:
    DrawList& list_;
    const Resources& resources_;
    Log& log_;
    std::map<std::string, TextureHandle> textures_;  // empty handle: failed to load
    struct Decoded {
        std::weak_ptr<const std::string> bytes;  // expired: the entry is stale
        TextureHandle texture;
    };
    std::map<const std::string*, Decoded> pictures_;
};

}  // namespace engine
