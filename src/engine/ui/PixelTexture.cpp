/*
 * Holds pixels in a buffer whose size is fixed at construction, and marks each change with a load
 * count and each picture with an id.
 */
#include "engine/ui/PixelTexture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {

namespace {
// Atomic, so textures made on different threads still get different ids.
std::atomic<std::uint64_t> nextId{1};
}  // namespace

PixelTexture::PixelTexture(int width, int height, Filter filter)
    : width_(width),
      height_(height),
      filter_(filter),
      bytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4),
      id_(nextId++) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a pixel texture needs a size");
}

void PixelTexture::Load(std::span<const std::uint8_t> rgba) {
    // A wrong size throws before anything is touched, leaving the old pixels and the load count in
    // place. A 2 by 3 texture takes exactly 24 bytes.
    if (rgba.size() != bytes_.size())
        throw std::invalid_argument("pixels do not match the texture's size");
    std::copy(rgba.begin(), rgba.end(), bytes_.begin());
    ++loads_;
}

}  // namespace engine
