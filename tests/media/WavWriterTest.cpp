#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "../engine/TempDir.h"
#include "engine/media/WavWriter.h"

namespace {

struct ReadBack {
    SDL_AudioSpec spec{};
    std::vector<std::int16_t> samples;
};

// The file as SDL's own WAV reader sees it.
ReadBack Read(const std::filesystem::path& file) {
    ReadBack read;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &read.spec, &buffer, &length)) {
        ADD_FAILURE() << "not a WAV: " << SDL_GetError();
        return read;
    }
    read.samples.resize(length / 2);
    std::memcpy(read.samples.data(), buffer, length);
    SDL_FreeWAV(buffer);
    return read;
}

// After each flush the file is a whole WAV of what has been written, for a run stopped at any
// moment.
TEST(WavWriterTest, TheFileIsAWholeWavAfterEveryFlush) {
    engine::test::TempDir dir;
    const auto file = dir.Path() / "out.wav";
    engine::WavWriter writer(file, 44100, 2);
    const std::vector<std::int16_t> first{1, -1, 32767, -32768};
    const std::vector<std::int16_t> second{300, -300};
    writer.Write(first);
    writer.Flush();
    ReadBack read = Read(file);
    EXPECT_EQ(read.spec.freq, 44100);
    EXPECT_EQ(read.spec.channels, 2);
    EXPECT_EQ(read.spec.format, AUDIO_S16LSB);
    EXPECT_EQ(read.samples, first);

    writer.Write(second);
    writer.Flush();
    std::vector<std::int16_t> both = first;
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(Read(file).samples, both);
    EXPECT_EQ(std::filesystem::file_size(file), 44 + both.size() * 2);
}

TEST(WavWriterTest, AFileThatCannotBeMadeIsAnError) {
    engine::test::TempDir dir;
    EXPECT_THROW(engine::WavWriter(dir.Path() / "no" / "such" / "folder.wav", 8000, 1),
                 std::runtime_error);
}

}  // namespace
