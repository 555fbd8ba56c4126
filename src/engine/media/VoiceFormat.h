// How voice travels: mono 16-bit speech at 48 kHz in frames of 20 ms, each sent as two bytes of
// the speaker's frame counter (most significant first, wrapping from 65535 to 0) and then the
// frame's Opus packet.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine::voice {

inline constexpr int kRate = 48000;
inline constexpr int kFrameSamples = kRate / 50;  // 20 ms
inline constexpr double kFrameSeconds = 0.02;

// The frame as it is sent.
inline std::string EncodeFrame(std::uint16_t counter, std::span<const std::uint8_t> packet) {
    std::string frame;
    frame.reserve(2 + packet.size());
    frame.push_back(static_cast<char>(counter >> 8));
    frame.push_back(static_cast<char>(counter & 0xff));
    frame.append(reinterpret_cast<const char*>(packet.data()), packet.size());
    return frame;
}

struct Frame {
    std::uint16_t counter = 0;
    std::string_view packet;
};

// None when the frame is too short to hold a packet.
inline std::optional<Frame> DecodeFrame(std::string_view frame) {
    if (frame.size() < 3)
        return std::nullopt;
    const auto high = static_cast<unsigned char>(frame[0]);
    const auto low = static_cast<unsigned char>(frame[1]);
    return Frame{static_cast<std::uint16_t>((high << 8) | low), frame.substr(2)};
}

}  // namespace engine::voice
