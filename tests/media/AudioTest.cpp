/*
 * Plays clips through AudioSource components on a headless backend, which records what was asked
 * of it instead of sounding it. Two silent WAV files are written to a temporary folder and
 * registered by name with the AudioService. The tests then play through a source, run the clock
 * forward, and compare the source's view of playback with the backend's record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "WavFile.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioSource.h"
#include "engine/media/HeadlessAudioBackend.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Writes a silent mono 16-bit WAV of `seconds` at 8 kHz, with an extra chunk before the data
// as some editors write: a "LIST" chunk of odd size, padded by one byte.
void WriteWav(const std::filesystem::path& file, double seconds) {
    // Starts from a plain file made by the shared helper. The steps below read it back and patch
    // its bytes.
    test::WriteWav(file, 8000, 1,
                   std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 8000)));
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // The RIFF size leaves out the first 8 bytes of the file and must grow by the 12 bytes
    // inserted below. It is stored at offset 4, lowest byte first.
    const std::uint32_t riffSize = static_cast<std::uint32_t>(bytes.size() - 8 + 12);
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((riffSize >> (8 * i)) & 0xFF);
    const std::size_t dataChunk = bytes.find("data");
    // The length is passed because the text contains zero bytes, which would otherwise end it
    // early: 4 for the id, 4 for the size of 3, 3 of content and 1 of padding make 12.
    bytes.insert(dataChunk, std::string("LIST\3\0\0\0abc\0", 12));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        WriteWav(dir.Path() / "coin.wav", 0.5);
        WriteWav(dir.Path() / "music.wav", 2);
        EXPECT_TRUE(audio.AddClip("coin"));
        EXPECT_TRUE(audio.AddClip("music"));
    }
    // The cast is unchecked and relies on this runtime using the headless backend.
    HeadlessAudioBackend& Record() { return static_cast<HeadlessAudioBackend&>(audio.Backend()); }
    AudioSource& Source(std::string clip = "music") {
        auto& source = rt.CurrentScene().CreateObject("speaker").AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }

    ::fairo::testing::TempDir dir;
    // Declared after dir and before audio: the runtime needs the folder's path, and audio refers
    // to a service inside the runtime.
    Runtime rt{{.dataDir = dir.Path(), .assetsDir = dir.Path(), .echoLog = false}};
    AudioService& audio = rt.GetService<AudioService>();
};

TEST_F(AudioTest, ClipsKnowTheirLengthAndUnreadableFilesAreRefused) {
    EXPECT_DOUBLE_EQ(audio.FindClip("coin")->length, 0.5);
    EXPECT_DOUBLE_EQ(audio.FindClip("music")->length, 2);
    rt.GetLog().SetCapture(true);
    std::ofstream(dir.Path() / "noise.wav") << "not a sound";
    // One file exists but is no WAV, the other does not exist. Both are refused.
    EXPECT_FALSE(audio.AddClip("noise"));
    EXPECT_FALSE(audio.AddClip("gone"));
    EXPECT_EQ(audio.FindClip("noise"), nullptr);
    EXPECT_TRUE(rt.GetLog().Contains("Cannot read the sound"));
}

TEST_F(AudioTest, AClipPlaysForItsLengthOrUntilStoppedWhenLooping) {
    AudioSource& once = Source();
    AudioSource& looping = Source();
    looping.loop = true;
    // Moves the clock off zero so that the recorded start time of 0.1 can be told from a default.
    rt.Step(0.1f);
    once.Play();
    looping.Play();
    // Audio runs on real time: pausing the game does not hold a sound.
    rt.GetClock().SetTimeScale(0);
    rt.RunFor(1.5f);
    EXPECT_TRUE(once.IsPlaying());
    // 2.1 seconds in all, just past the 2 seconds of the clip.
    rt.RunFor(0.6f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.IsPlaying());
    ASSERT_EQ(Record().Played().size(), 2u);
    EXPECT_EQ(Record().Played()[1].clip, "music");
    EXPECT_TRUE(Record().Played()[1].loop);
    EXPECT_NEAR(Record().Played()[1].time, 0.1, 1e-6);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAtTheSourceVolume) {
    AudioSource& source = Source();
    source.SetVolume(0.5f);
    source.Play();
    // The scale multiplies the source's volume: 0.5 * 0.8 = 0.4. Entry 0 of the record is the
    // music itself.
    source.PlayOneShot("coin", 0.8f);
    source.PlayOneShot("coin");
    source.PlayOneShot("missing");
    EXPECT_EQ(Record().PlayCount("coin"), 2);
    EXPECT_EQ(Record().PlayCount("missing"), 0);
    EXPECT_FLOAT_EQ(Record().Played()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(Record().Played()[2].volume, 0.5f);
    EXPECT_TRUE(source.IsPlaying());  // the one-shots leave the clip alone
}

TEST_F(AudioTest, MutingSilencesWithoutStoppingAndDisablingStops) {
    AudioSource& source = Source();
    source.loop = true;
    source.Play();
    // Voice ids start at 1 in a new runtime, and the music is the first sound played.
    const VoiceId music = 1;
    source.SetMute(true);
    source.PlayOneShot("coin");
    EXPECT_EQ(Record().Volume(music), 0);
    // A one-shot started while muted is still recorded, at volume 0.
    EXPECT_EQ(Record().Played().back().volume, 0);
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(false);
    EXPECT_EQ(Record().Volume(music), 1);

    source.SetEnabled(false);
    // Asks the backend directly, so the voice itself must have ended.
    EXPECT_FALSE(Record().IsPlaying(music));
}

TEST_F(AudioTest, PlayOnStartBeginsWithTheFirstFrame) {
    AudioSource& source = Source();
    source.playOnStart = true;
    source.loop = true;
    EXPECT_FALSE(source.IsPlaying());
    rt.Step(0.016f);
    EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace engine
