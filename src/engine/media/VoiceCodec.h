// Opus for speech: an encoder of 20 ms mono frames at 48 kHz, and a decoder that also stands in
// for a lost frame (packet-loss concealment). The codec's own header stays in VoiceCodec.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/media/VoiceFormat.h"

namespace engine {

class VoiceEncoder {
  public:
    // Throws std::runtime_error when the codec cannot be set up.
    VoiceEncoder();
    ~VoiceEncoder();
    VoiceEncoder(const VoiceEncoder&) = delete;
    VoiceEncoder& operator=(const VoiceEncoder&) = delete;

    // One frame of voice::kFrameSamples samples into a packet (empty if the codec fails).
    std::vector<std::uint8_t> Encode(std::span<const std::int16_t> frame);

  private:
    struct Codec;
    std::unique_ptr<Codec> codec_;
};

class VoiceDecoder {
  public:
    VoiceDecoder();
    ~VoiceDecoder();
    VoiceDecoder(const VoiceDecoder&) = delete;
    VoiceDecoder& operator=(const VoiceDecoder&) = delete;

    // A packet into voice::kFrameSamples samples; a damaged packet decodes as a lost one.
    std::vector<std::int16_t> Decode(std::string_view packet);
    // The codec's guess at a frame that never came, continuing the sound before it.
    std::vector<std::int16_t> Conceal();

  private:
    struct Codec;
    std::unique_ptr<Codec> codec_;
};

}  // namespace engine
