// SDL textures of the pictures made in memory, uploaded again only when their owner has loaded
// new pixels since the last draw. A texture no image drew in a frame is let go at its end.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/media/DrawList.h"
#include "engine/media/SdlHandles.h"

namespace engine {

class PixelTexture;

class PixelTextureCache {
  public:
    // Textures are made with the list's renderer; each upload is noted on the list.
    explicit PixelTextureCache(DrawList& list) : list_(list) {}

    // The texture showing the picture's last load, or none when SDL cannot make one.
    SDL_Texture* Get(const PixelTexture& picture);
    // Lets go of the textures not asked for since the last call.
    void EndFrame();

  private:
    struct Entry {
        TextureHandle texture;
        std::uint64_t loads = 0;
        bool used = false;
    };

    DrawList& list_;
    std::map<std::uint64_t, Entry> entries_;
    std::vector<std::uint8_t> flipped_;  // rows top down, as SDL takes them
};

}  // namespace engine
