/*
 * Wraps the Opus state of one mono speech stream in each direction. The codec keeps state from
 * call to call, so an encoder or decoder serves a single stream whose frames come in order. Decode
 * falls back on Conceal when a packet does not yield a whole frame, so a caller gets
 * voice::kFrameSamples samples either way.
 */
#include "engine/media/VoiceCodec.h"

#include <opus.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Speech at 24 kbit/s: clear voice at a tenth of a phone line's plain samples.
constexpr opus_int32 kBitrate = 24000;
// The largest packet Opus makes for one frame.
constexpr int kLargestPacket = 1275;

}  // namespace

struct VoiceEncoder::Codec {
    OpusEncoder* state = nullptr;
    // Also runs when the VoiceEncoder constructor throws, since codec_ is already built by then.
    ~Codec() { opus_encoder_destroy(state); }
};

VoiceEncoder::VoiceEncoder() : codec_(std::make_unique<Codec>()) {
    int error = OPUS_OK;
    codec_->state = opus_encoder_create(voice::kRate, 1, OPUS_APPLICATION_VOIP, &error);
    if (error != OPUS_OK)
        throw std::runtime_error(std::string("Opus encoder: ") + opus_strerror(error));
    opus_encoder_ctl(codec_->state, OPUS_SET_BITRATE(kBitrate));
    opus_encoder_ctl(codec_->state, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
}

VoiceEncoder::~VoiceEncoder() = default;

// The frame must hold voice::kFrameSamples samples: Opus is told that count, whatever frame.size()
// says.
std::vector<std::uint8_t> VoiceEncoder::Encode(std::span<const std::int16_t> frame) {
    std::vector<std::uint8_t> packet(kLargestPacket);
    const opus_int32 size = opus_encode(codec_->state, frame.data(), voice::kFrameSamples,
                                        packet.data(), static_cast<opus_int32>(packet.size()));
    // A negative size is an Opus error code; it becomes an empty packet instead of a huge unsigned
    // length.
    packet.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return packet;
}

struct VoiceDecoder::Codec {
    OpusDecoder* state = nullptr;
    ~Codec() { opus_decoder_destroy(state); }
};

VoiceDecoder::VoiceDecoder() : codec_(std::make_unique<Codec>()) {
    int error = OPUS_OK;
    codec_->state = opus_decoder_create(voice::kRate, 1, &error);
    if (error != OPUS_OK)
        throw std::runtime_error(std::string("Opus decoder: ") + opus_strerror(error));
}

VoiceDecoder::~VoiceDecoder() = default;

std::vector<std::int16_t> VoiceDecoder::Decode(std::string_view packet) {
    std::vector<std::int16_t> samples(voice::kFrameSamples);
    const int decoded = opus_decode(
        codec_->state, reinterpret_cast<const unsigned char*>(packet.data()),
        static_cast<opus_int32>(packet.size()), samples.data(), voice::kFrameSamples, 0);
    // Catches error codes, which are negative, as well as a valid packet of another duration, such
    // as 10 ms giving 480 samples.
    if (decoded != voice::kFrameSamples)
        return Conceal();
    return samples;
}

std::vector<std::int16_t> VoiceDecoder::Conceal() {
    std::vector<std::int16_t> samples(voice::kFrameSamples);
    // Null data of length 0 tells Opus that a packet was lost. This advances the decoder's state
    // too, so it is called once for each missing frame, in its turn.
    const int decoded =
        opus_decode(codec_->state, nullptr, 0, samples.data(), voice::kFrameSamples, 0);
    if (decoded != voice::kFrameSamples)
        std::fill(samples.begin(), samples.end(), std::int16_t{0});
    return samples;
}

}  // namespace engine
