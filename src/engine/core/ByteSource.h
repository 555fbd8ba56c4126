// The bytes of a media file read in order, with jumps, from somewhere other than a local file
// (a network stream). The decoder's thread reads it; Interrupt comes from another thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes at the current position: the count read, 0 at the end, or -1 on a
    // failure that Error() then names. Blocks until some bytes have come.
    virtual long Read(std::uint8_t* data, std::size_t size) = 0;
    // Moves the position; false with Error() set when it cannot.
    virtual bool Seek(std::int64_t position) = 0;
    // The whole length, once known.
    virtual std::optional<std::int64_t> Size() = 0;
    // Makes a blocked Read return -1 at once and every later one too: the reader is closing.
    virtual void Interrupt() = 0;
    virtual std::string Error() const = 0;
};

}  // namespace engine
