// Decoding and converting a 540p H.264 clip in our player's decoder (each picture converted to
// the texture format) against FFmpeg's own command line decoding the same clip to nothing, in
// the same run and with the same number of decoding threads. Prints the time per picture of
// each and their ratio; the goal is a ratio of at most 1.5.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/media/VideoDecoder.h"

namespace {

using Seconds = std::chrono::duration<double>;
constexpr int kRuns = 3;

// Seconds per picture of decoding and converting the whole clip, best of the runs.
double OursPerFrame(const std::filesystem::path& clip, int& frames) {
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        engine::VideoDecoder decoder(clip.string());
        if (decoder.WaitOpened(std::chrono::seconds(30)) != engine::VideoDecoder::State::Ready)
            return 0;
        decoder.SetAudioWanted(false);
        const double step = decoder.GetInfo().frameDuration;
        frames = 0;
        const engine::VideoFrame* last = nullptr;
        for (int i = 0; !decoder.VideoEnded(); ++i) {
            const auto frame = decoder.FrameAt(i * step, true, std::chrono::seconds(30));
            if (frame.get() != last)
                ++frames;
            last = frame.get();
        }
        const double elapsed = Seconds(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, elapsed / frames);
    }
    return best;
}

// Seconds per picture of `ffmpeg -benchmark` decoding the clip to the null muxer, best of the
// runs, read from its "rtime=" report.
double FfmpegPerFrame(const std::filesystem::path& clip, int frames) {
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const std::string command = "ffmpeg -nostdin -hide_banner -benchmark -threads 4 -i '" +
                                    clip.string() + "' -an -f null - 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return 0;
        char line[512];
        double rtime = 0;
        while (std::fgets(line, sizeof line, pipe))
            if (const char* at = std::strstr(line, "rtime="))
                rtime = std::atof(at + 6);
        pclose(pipe);
        if (rtime <= 0)
            return 0;
        best = std::min(best, rtime / frames);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path clip = argc > 1 ? argv[1] : FAIRO_BENCH_CLIP;
    int frames = 0;
    const double ours = OursPerFrame(clip, frames);
    const double ffmpeg = FfmpegPerFrame(clip, frames);
    if (ours <= 0 || ffmpeg <= 0) {
        std::fprintf(stderr, "video bench: could not decode %s (is ffmpeg installed?)\n",
                     clip.c_str());
        return 1;
    }
    std::printf("%d pictures of %s\n", frames, clip.filename().c_str());
    std::printf("our decoder, decoding and converting: %.3f ms a picture\n", ours * 1000);
    std::printf("ffmpeg -benchmark, decoding to null:  %.3f ms a picture\n", ffmpeg * 1000);
    std::printf("ratio: %.2f (goal: at most 1.5)\n", ours / ffmpeg);
    return 0;
}
