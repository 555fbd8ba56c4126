#include "app/HeadlessShell.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "app/ScriptFile.h"
#include "app/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/HeadlessAudioBackend.h"
#include "engine/media/MixdownAudioBackend.h"
#include "engine/media/OffscreenCanvas.h"
#include "engine/media/SdlLibraries.h"

namespace fairo {

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFixedFrameTime = 1.0f / 60.0f;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);
// A frame longer than this (a slow screenshot, a stalled machine) counts as this long, so that
// physics and animations do not leap, and a scripted tap, whose press lasts one frame, stays
// well inside the quarter second in which the hub still takes a press for a tap.
constexpr float kLongestFrame = 0.1f;

// With --audio-out, what would be heard is mixed into that file for the whole run, each frame's
// sound written after the frame; the silent recorder comes back when the run ends.
class AudioOut {
  public:
    AudioOut(engine::Runtime& runtime, const std::filesystem::path& file) : runtime_(runtime) {
        if (file.empty())
            return;
        auto mixdown = std::make_unique<engine::MixdownAudioBackend>(runtime.GetClock(),
                                                                     runtime.GetLog(), file);
        mixdown_ = mixdown.get();
        runtime.GetService<engine::AudioService>().SetBackend(std::move(mixdown));
    }
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;
    ~AudioOut() {
        if (mixdown_)
            runtime_.GetService<engine::AudioService>().SetBackend(
                std::make_unique<engine::HeadlessAudioBackend>(runtime_.GetClock()));
    }

    void AfterFrame() {
        if (mixdown_)
            mixdown_->Flush();
    }

  private:
    engine::Runtime& runtime_;
    engine::MixdownAudioBackend* mixdown_ = nullptr;  // owned by the audio service
};

void RunScript(engine::Runtime& runtime, engine::OffscreenCanvas& canvas, AudioOut& audio,
               const AppOptions& options, const std::set<std::string>& credentialKeys) {
    ScriptRunner runner(
        runtime, LoadScript(options.script), std::cout,
        [&canvas](const std::filesystem::path& shot, const std::optional<engine::Rect>& area) {
            canvas.Shot(shot, area);
        },
        credentialKeys);
    auto frameStart = Clock::now();
    while (runner.Advance()) {
        const auto now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - frameStart).count();
        frameStart = now;
        runtime.Step(options.fixedStep ? kFixedFrameTime
                                       : std::clamp(elapsed, 0.0f, kLongestFrame));
        audio.AfterFrame();
        if (runtime.QuitRequested()) {
            if (!runner.Finished())
                throw ScriptError("the app quit before the script's end");
            return;
        }
        std::this_thread::sleep_until(frameStart + kFramePeriod);
    }
}

}  // namespace

int RunHeadless(engine::Runtime& runtime, const AppOptions& options,
                const std::set<std::string>& credentialKeys) {
    engine::SdlLibraries sdl(engine::VideoMode::Headless);
    engine::OffscreenCanvas canvas(runtime);
    AudioOut audio(runtime, options.audioOut);
    auto step = [&](float seconds) {
        runtime.Step(seconds);
        audio.AfterFrame();
    };
    // The first frame opens the first scene and the second starts its components, so that a
    // script starts on the screen a person would first see.
    step(kFixedFrameTime);
    step(kFixedFrameTime);
    int exitCode = 0;
    try {
        if (!options.script.empty()) {
            RunScript(runtime, canvas, audio, options, credentialKeys);
        } else {
            const int frames = options.frames.value_or(60);
            for (int i = 0; i < frames && !runtime.QuitRequested(); ++i) step(kFixedFrameTime);
        }
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "fairo: script: %s\n", e.what());
        exitCode = 1;
    }
    if (!options.screenshot.empty())
        canvas.Shot(options.screenshot);
    // The end of a run is a person quitting: the quit handlers run.
    runtime.Quit();
    return exitCode;
}

}  // namespace fairo
