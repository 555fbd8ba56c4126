// A picture made in memory: 4 bytes a pixel (red, green, blue, alpha), rows from the bottom up.
// Its owner loads new pixels into it when they have changed; an Image that shows it is redrawn
// from the last load. Each load copies the whole picture, so owners load at most once a frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class PixelTexture {
  public:
    enum class Filter { Point, Bilinear };

    PixelTexture(int width, int height, Filter filter);

    // `rgba` holds exactly width × height pixels.
    void Load(std::span<const std::uint8_t> rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Filter GetFilter() const { return filter_; }
    std::span<const std::uint8_t> Bytes() const { return bytes_; }
    // How many times pixels have been loaded: the renderer uploads when this moves on.
    std::uint64_t Loads() const { return loads_; }
    // Unique over the process's life, so a renderer can tell pictures apart.
    std::uint64_t Id() const { return id_; }

  private:
    int width_;
    int height_;
    Filter filter_;
    std::vector<std::uint8_t> bytes_;
    std::uint64_t loads_ = 0;
    std::uint64_t id_;
};

}  // namespace engine
