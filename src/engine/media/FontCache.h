// The app's typeface at the pixel sizes in use, regular and bold, opened on first use.
#pragma once

#include <filesystem>
#include <map>
#include <utility>

#include "engine/media/SdlHandles.h"

namespace engine {

class FontCache {
  public:
    // `folder` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    explicit FontCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    TTF_Font& Get(int pixelSize, bool bold);

  private:
    std::filesystem::path folder_;
    std::map<std::pair<int, bool>, FontHandle> fonts_;
};

}  // namespace engine
