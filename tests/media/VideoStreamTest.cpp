// Videos read over HTTP from the event server as the app reads them: a ranged stream into a
// bounded buffer, a decoder reading it on its own thread, and the server's log showing which
// bytes were asked for.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EventServer.h"
#include "PixelProbe.h"
#include "api/MediaEndpoints.h"
#include "engine/core/Runtime.h"
#include "engine/media/OffscreenCanvas.h"
#include "engine/media/SdlLibraries.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoPlayer.h"
#include "engine/media/VideoService.h"
#include "engine/net/HttpRangeStream.h"
#include "engine/ui/UiRect.h"
#include "support/CannedServer.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
// The clips are only read from here. The fixture copies them into the server's own folder, so a
// test may overwrite a served file without spoiling the original for the next one.
const std::filesystem::path kFixtures = FAIRO_MEDIA_FIXTURES;

// The reference server in this process on a loopback port, its media folder holding the test
// clips, and the addresses its catalogue would sign.
class VideoStreamTest : public testing::Test {
  protected:
    VideoStreamTest() {
        const auto videos = dir.Path() / "server" / "media" / "videos";
        std::filesystem::create_directories(videos);
        for (const char* clip : {"noise-540p.mp4", "red-blue-tone.mp4"})
            std::filesystem::copy_file(kFixtures / clip, videos / clip);
        fairo::server::ServerConfig config;
        config.dataDir = dir.Path() / "server";
        // Port 0 lets the system pick a free port, so Address must ask the running server for the
        // real one.
        config.port = 0;
        config.insecureHttp = true;
        // The lock is there because the server can log from its own threads while a test goes
        // through the lines in RangesAsked.
        config.api.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logged.push_back(line);
        };
        server.emplace(std::move(config));
        // The signer works from the same media folder and key file as the server, which is what
        // makes its addresses acceptable there.
        signer.emplace(dir.Path() / "server" / "media", dir.Path() / "server" / "media.key",
                       [] { return std::chrono::system_clock::now(); });
    }
    // The name is taken relative to the videos folder and need not exist: a missing clip still
    // gets a signed address.
    std::string Address(const std::string& name) {
        return "http://127.0.0.1:" + std::to_string(server->Port()) + "/admin/" +
               signer->AddressOf("videos/" + name);
    }
    // The first byte of each range the server was asked for on this file.
    std::vector<long long> RangesAsked(const std::string& name) {
        std::lock_guard lock(logMutex);
        std::vector<long long> starts;
        for (const std::string& line : logged) {
            // A line holding "videos/a.mp4 bytes=3000000-" gives 3000000: the search for '='
            // starts at the match, so an earlier one in the line is passed over, and stoll stops
            // at the dash.
            const auto at = line.find("videos/" + name + " bytes=");
            if (at != std::string::npos)
                starts.push_back(std::stoll(line.substr(line.find('=', at) + 1)));
        }
        return starts;
    }

    // Members are destroyed in reverse order, so the server goes before the mutex and the lines
    // its log callback writes to, and the folder it serves from goes last.
    fairo::testing::TempDir dir;
    std::mutex logMutex;
    std::vector<std::string> logged;
    std::optional<fairo::server::EventServer> server;
    std::optional<fairo::server::MediaEndpoints> signer;
};

TEST_F(VideoStreamTest, PlaybackStartsAfterFetchingLittleAndASeekFetchesFromThere) {
    const auto size =
        static_cast<std::int64_t>(std::filesystem::file_size(kFixtures / "noise-540p.mp4"));
    // The byte limits below are thirds of the file, so the clip has to be large enough for
    // buffering to stay well under them; a third of 5,000,000 is about 1,666,666.
    ASSERT_GT(size, 5'000'000);
    auto owned =
        std::make_unique<HttpRangeStream>(Address("noise-540p.mp4"), HttpRangeStream::Settings{});
    // The decoder takes ownership of the stream next. This reference keeps its byte counter in
    // reach and is valid only while the decoder lives.
    HttpRangeStream& stream = *owned;
    VideoDecoder decoder("noise", std::move(owned));
    ASSERT_EQ(decoder.WaitOpened(20s), VideoDecoder::State::Ready) << decoder.Error().value_or("");
    EXPECT_NEAR(decoder.GetInfo().length, 10.0, 0.1);
    EXPECT_EQ(decoder.GetInfo().width, 960);
    decoder.SetAudioWanted(false);
    ASSERT_TRUE(decoder.FrameAt(0.5, true, 20s));
    EXPECT_LT(stream.BytesReceived(), size / 3);

    // The counter runs over the stream's whole life, so the cost of the seek is the difference
    // from here.
    const std::int64_t before = stream.BytesReceived();
    decoder.Seek(9.5);
    const auto frame = decoder.FrameAt(9.5, true, 20s);
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->time, 9.5, 0.05);
    EXPECT_LT(stream.BytesReceived() - before, size / 3);
    const auto ranges = RangesAsked("noise-540p.mp4");
    ASSERT_FALSE(ranges.empty());
    // The server logs a range when its answer ends, so the open-ended first read may come last.
    EXPECT_EQ(*std::min_element(ranges.begin(), ranges.end()), 0);
    // In a clip of ten seconds, 9.5 lies near the end of the file. A range starting past three
    // quarters shows that the stream jumped there instead of reading through.
    EXPECT_GT(*std::max_element(ranges.begin(), ranges.end()), size * 3 / 4);
    EXPECT_FALSE(decoder.Error());
}

TEST_F(VideoStreamTest, AStreamedVideoPlaysThroughThePlayer) {
    // Declared first so that it is destroyed last, after the runtime and the canvas.
    SdlLibraries sdl(VideoMode::Headless);
    Runtime rt{{.dataDir = dir.Path() / "app", .assetsDir = FAIRO_ASSETS_DIR, .echoLog = false}};
    OffscreenCanvas canvas{rt};
    SceneObject& screen = rt.CurrentScene().CreateObject("Video");
    // The video fills the whole canvas, so the pixel in the middle belongs to it.
    screen.AddComponent<UiRect>().Stretch({0, 0}, {1, 1});
    auto& player = screen.AddComponent<VideoPlayer>();
    int ends = 0;
    player.OnEnd([&] { ++ends; });
    player.SetSource(Address("red-blue-tone.mp4"));
    player.Play();
    rt.RunFor(0.5f);
    canvas.Draw();
    const auto middle = [&] {
        // Draws afresh on each call, so the pixel is from the player's present position and not
        // from an earlier picture.
        canvas.Draw();
        return fairo::test::PixelAt(canvas.Surface(), canvas.Surface().w / 2,
                                    canvas.Surface().h / 2);
    };
    EXPECT_TRUE(fairo::test::Near(middle(), {255, 0, 0}));
    player.Seek(1.5);
    // No time is run between the seek and this draw, so the new picture must show without a
    // further step.
    EXPECT_TRUE(fairo::test::Near(middle(), {0, 0, 255}));
    // From 1.5 this runs to 2.5, past the end of the clip, and the end must be told exactly once.
    rt.RunFor(1.0f);
    EXPECT_EQ(ends, 1);
}

// A file replaced on the server while it is read: the next range fails cleanly, never mixing
// the two files.
TEST_F(VideoStreamTest, AFileReplacedMidwayFailsTheRead) {
    // With a buffer of only 64 KiB, the bytes at 3,000,000 cannot have been fetched already, so
    // the read after the seek has to ask the server again.
    HttpRangeStream stream(Address("noise-540p.mp4"), {.bufferBytes = 64 << 10});
    std::vector<std::uint8_t> bytes(4096);
    ASSERT_GT(stream.Read(bytes.data(), bytes.size()), 0);
    const auto file = dir.Path() / "server" / "media" / "videos" / "noise-540p.mp4";
    std::filesystem::copy_file(kFixtures / "red-blue-tone.mp4", file,
                               std::filesystem::copy_options::overwrite_existing);
    // Moves the time stamp clearly ahead, so the two files differ in it even where the file system
    // keeps coarse times.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() + 5s);
    // The seek itself succeeds; the failure comes out at the next read.
    ASSERT_TRUE(stream.Seek(3'000'000));
    EXPECT_EQ(stream.Read(bytes.data(), bytes.size()), -1);
    EXPECT_NE(stream.Error().find("changed"), std::string::npos) << stream.Error();
}

TEST_F(VideoStreamTest, RefusedAddressesFailWithTheirStatus) {
    std::string address = Address("red-blue-tone.mp4");
    // Changes the last character to one that surely differs: '0' becomes '1', anything else
    // becomes '0'. The server then answers 403, as the decoder's error shows below.
    address.back() = address.back() == '0' ? '1' : '0';
    for (const std::string& url :
         {address, Address("missing.mp4"), std::string("http://192.0.2.1/plain.mp4")}) {
        SCOPED_TRACE(url);
        HttpRangeStream stream(url, {});
        std::uint8_t byte = 0;
        // Constructing a stream on a bad address does not fail; the first read reports it with -1
        // and leaves the reason in Error.
        EXPECT_EQ(stream.Read(&byte, 1), -1);
        EXPECT_FALSE(stream.Error().empty());
    }
    VideoDecoder decoder(address,
                         std::make_unique<HttpRangeStream>(address, HttpRangeStream::Settings{}));
    ASSERT_EQ(decoder.WaitOpened(20s), VideoDecoder::State::Failed);
    EXPECT_NE(decoder.Error()->find("HTTP error 403"), std::string::npos) << *decoder.Error();
}

// The stream sends no credentials, and closing it returns at once even while the server has
// not answered.
TEST(HttpRangeStreamTest, SendsNoCredentialsAndCloseReturnsAtOnce) {
    fairo::testing::CannedServer canned;
    canned.Reply("media/clip.mp4", 200, "0123456789");
    {
        HttpRangeStream stream(canned.BaseUrl() + "media/clip.mp4", {});
        std::uint8_t bytes[4];
        ASSERT_GT(stream.Read(bytes, 4), 0);
    }
    ASSERT_EQ(canned.Requests().size(), 1u);
    EXPECT_FALSE(canned.Requests()[0].hasAuthorization);

    canned.Hold();
    auto stream = std::make_unique<HttpRangeStream>(canned.BaseUrl() + "media/clip.mp4",
                                                    HttpRangeStream::Settings{});
    // The read blocks while the server holds its answer, so it needs a thread of its own.
    auto reading = std::async(std::launch::async, [&] {
        std::uint8_t byte = 0;
        return stream->Read(&byte, 1);
    });
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // The first stream made one request, so a second means this read has reached the server and
    // the interrupt meets it waiting.
    while (canned.Requests().size() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(canned.Requests().size(), 2u);
    const auto start = std::chrono::steady_clock::now();
    stream->Interrupt();
    // Waits for the reading thread to finish, which must come before the reset, since that thread
    // still uses the stream.
    EXPECT_EQ(reading.get(), -1);
    stream.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    canned.Release();
}

// A player whose server has not answered yet closes at once: its decoder's read is woken.
TEST(VideoPlayerStreamTest, ClosingBeforeTheServerAnswersReturnsAtOnce) {
    fairo::testing::CannedServer canned;
    canned.Hold();
    fairo::testing::TempDir dir;
    Runtime rt{{.dataDir = dir.Path(), .echoLog = false}};
    // No frame can come while the server holds its answer, so the steps below must not wait for
    // one.
    rt.GetService<VideoService>().SetWaitForFrames(false);
    auto& player = rt.CurrentScene().CreateObject("Video").AddComponent<VideoPlayer>();
    player.SetSource(canned.BaseUrl() + "media/clip.mp4");
    player.Play();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Stepping the runtime lets the player get as far as its request; the deadline keeps a failure
    // from hanging the test.
    while (canned.Requests().empty() && std::chrono::steady_clock::now() < deadline) {
        rt.Step(1.0f / 60);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(canned.Requests().size(), 1u);
    EXPECT_FALSE(player.IsPrepared());
    const auto start = std::chrono::steady_clock::now();
    player.SetSource("");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // Released only after the timing, so the quick close cannot be owed to an answer.
    canned.Release();
}

}  // namespace
}  // namespace engine
