/*
 * Lays down a 44-byte header whose data size is zero, then appends samples behind it, low byte
 * first. dataBytes_ counts the sample bytes passed to the stream, and both the room left and the
 * header's two sizes are worked out from it. Write goes wherever the stream stands, so the
 * constructor and Flush both leave it at the end.
 */
#include "engine/media/WavWriter.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

constexpr std::streamoff kHeaderBytes = 44;
constexpr std::streamoff kRiffSizeAt = 4;
constexpr std::streamoff kDataSizeAt = 40;
// RIFF counts the bytes after its own size field in 32 bits.
constexpr std::uint32_t kMostDataBytes = std::numeric_limits<std::uint32_t>::max() - 36;

void Put16(char* at, std::uint16_t v) {
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>(v >> 8);
}

void Put32(char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file, int sampleRate, int channels)
    : out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_)
        throw std::runtime_error("Cannot write the sound file " + file.string());
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    // Stereo gives 2 * 2 = 4 bytes a frame, so a rate of 44100 makes 176400 bytes a second below.
    const auto frameBytes = static_cast<std::uint16_t>(channels * 2);
    std::array<char, kHeaderBytes> header{};
    char* h = header.data();
    std::copy_n("RIFF", 4, h);
    Put32(h + kRiffSizeAt, 36);
    std::copy_n("WAVEfmt ", 8, h + 8);
    Put32(h + 16, 16);  // the size of the format chunk
    Put16(h + 20, 1);   // PCM
    Put16(h + 22, static_cast<std::uint16_t>(channels));
    Put32(h + 24, rate);
    Put32(h + 28, rate * frameBytes);
    Put16(h + 32, frameBytes);
    Put16(h + 34, 16);  // bits per sample
    std::copy_n("data", 4, h + 36);
    Put32(h + kDataSizeAt, 0);
    out_.write(header.data(), header.size());
    out_.flush();
}

WavWriter::~WavWriter() {
    Flush();
}

void WavWriter::Write(std::span<const std::int16_t> samples) {
    // Counted in whole samples: the limit is odd, and the division leaves its last byte unused.
    const std::size_t room = (kMostDataBytes - dataBytes_) / 2;
    if (samples.size() > room)
        samples = samples.first(room);
    std::vector<char> bytes(samples.size() * 2);
    // The cast keeps the sample's bits: -2 becomes 0xFFFE and is stored as FE FF.
    for (std::size_t i = 0; i < samples.size(); ++i)
        Put16(bytes.data() + 2 * i, static_cast<std::uint16_t>(samples[i]));
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    dataBytes_ += static_cast<std::uint32_t>(bytes.size());
}

void WavWriter::Flush() {
    // The samples reach the file before the header counts them, so that the header never
    // claims more than is there.
    out_.flush();
    std::array<char, 4> size{};
    // After 4000 bytes of samples the two sizes are 4036 and 4000.
    Put32(size.data(), 36 + dataBytes_);
    out_.seekp(kRiffSizeAt);
    out_.write(size.data(), size.size());
    Put32(size.data(), dataBytes_);
    out_.seekp(kDataSizeAt);
    out_.write(size.data(), size.size());
    // Without this the next Write would start at byte 44, over the first samples.
    out_.seekp(0, std::ios::end);
    out_.flush();
}

}  // namespace engine
