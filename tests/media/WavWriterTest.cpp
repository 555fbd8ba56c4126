/*
 * Checks the WAV writer by reading its files back through SDL's reader: samples and format must
 * survive each flush while the writer stays open, and a path that can't be opened must throw from
 * the constructor.
 */
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "WavFile.h"
#include "engine/media/WavWriter.h"
#include "support/TempDir.h"

namespace {

// After each flush the file is a whole WAV of what has been written, for a run stopped at any
// moment.
TEST(WavWriterTest, TheFileIsAWholeWavAfterEveryFlush) {
    ::fairo::testing::TempDir dir;
    const auto file = dir.Path() / "out.wav";
    engine::WavWriter writer(file, 44100, 2);
    // Two stereo frames that include both 16-bit extremes, where clipping or a sign error would
    // show.
    const std::vector<std::int16_t> first{1, -1, 32767, -32768};
    const std::vector<std::int16_t> second{300, -300};
    writer.Write(first);
    writer.Flush();
    const auto read = engine::test::ReadWav(file);
    ASSERT_TRUE(read) << SDL_GetError();
    EXPECT_EQ(read->format.freq, 44100);
    EXPECT_EQ(read->format.channels, 2);
    EXPECT_EQ(read->format.format, AUDIO_S16LSB);
    EXPECT_EQ(read->samples, first);

    writer.Write(second);
    writer.Flush();
    std::vector<std::int16_t> both = first;
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(engine::test::ReadWav(file)->samples, both);
    // A 44-byte header and two bytes a sample: six samples give 56 bytes.
    EXPECT_EQ(std::filesystem::file_size(file), 44 + both.size() * 2);
}

TEST(WavWriterTest, AFileThatCannotBeMadeIsAnError) {
    ::fairo::testing::TempDir dir;
    EXPECT_THROW(engine::WavWriter(dir.Path() / "no" / "such" / "folder.wav", 8000, 1),
                 std::runtime_error);
}

}  // namespace
