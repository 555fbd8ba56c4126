#include "app/DesktopShell.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/ScriptFile.h"
#include "app/ScriptRunner.h"
#include "app/SdlInputFeed.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/HeadlessAudioBackend.h"
#include "engine/media/Screenshot.h"
#include "engine/media/SdlHandles.h"
#include "engine/media/SdlLibraries.h"
#include "engine/media/SdlMixerBackend.h"
#include "engine/media/SdlRenderer.h"
#include "engine/media/VideoService.h"

namespace fairo {

namespace {

constexpr Uint32 kFrameMilliseconds = 16;
constexpr float kLongestFrame = 0.25f;
constexpr int kSmallestSide = 240;

// Set by SIGUSR1: the loop then logs how many frames the window has drawn of those it has run,
// so that anyone can see what a screen costs (a still one draws next to none).
volatile std::sig_atomic_t frameCountAsked = 0;

extern "C" void AskForFrameCount(int) {
    frameCountAsked = 1;
}

// The display's system libraries (D-Bus, the GL driver) keep a few allocations made while the
// window opens and while it presents a frame until the process ends; the leak checker of
// sanitizer builds is told not to count those, and only those.
class LeakCheckPause {
  public:
    LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
    ~LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
};

// Sounds play through SDL_mixer while the window is open; without an audio device the app runs
// silent, recording as headless runs do. The mixer goes before SDL does.
class MixerInstallation {
  public:
    explicit MixerInstallation(engine::Runtime& runtime) : runtime_(runtime) {
        try {
            runtime.GetService<engine::AudioService>().SetBackend(
                std::make_unique<engine::SdlMixerBackend>(runtime.GetLog()));
        } catch (const engine::MediaError& e) {
            runtime.GetLog().Warning(std::string(e.what()) + "; the app runs without sound");
        }
    }
    MixerInstallation(const MixerInstallation&) = delete;
    MixerInstallation& operator=(const MixerInstallation&) = delete;
    ~MixerInstallation() {
        runtime_.GetService<engine::AudioService>().SetBackend(
            std::make_unique<engine::HeadlessAudioBackend>(runtime_.GetClock()));
    }

  private:
    engine::Runtime& runtime_;
};

class DesktopWindow {
  public:
    DesktopWindow(engine::Runtime& runtime, const AppOptions& options) : runtime_(runtime) {
        window_.reset(SDL_CreateWindow("Fairo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, SDL_WINDOW_RESIZABLE));
        if (!window_)
            throw engine::MediaError(std::string("Cannot open a window (no display? try "
                                                 "--headless): ") +
                                     SDL_GetError());
        // A window shrunk to nothing would leave the layout and the cameras no room to divide.
        SDL_SetWindowMinimumSize(window_.get(), kSmallestSide, kSmallestSide);
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
        if (!renderer_)
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer_)
            throw engine::MediaError(std::string("Cannot draw in the window: ") + SDL_GetError());
        painter_ = std::make_unique<engine::SdlRenderer>(
            *renderer_, runtime.GetService<engine::Resources>(), runtime.GetLog());
        SDL_StartTextInput();
        FitScreen();
    }

    // Feeds this frame's events to the runtime.
    void Poll() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                runtime_.Quit();
            } else if (event.type == SDL_WINDOWEVENT) {
                // Shown, uncovered, resized: what the window shows may be gone.
                stale_ = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    FitScreen();
            } else {
                input_.Feed(event);
            }
        }
    }

    // Draws and presents the frame unless the window already shows exactly that; returns
    // whether it drew.
    bool Show() {
        if (stale_)
            painter_->Draw(runtime_);
        else if (!painter_->DrawIfChanged(runtime_))
            return false;
        stale_ = false;
        {
            const LeakCheckPause pause;
            SDL_RenderPresent(renderer_.get());
        }
        ++drawnFrames_;
        return true;
    }
    long DrawnFrames() const { return drawnFrames_; }

    void Shot(const std::filesystem::path& file, const std::optional<engine::Rect>& area) {
        painter_->Draw(runtime_);
        engine::SaveScreenshot(*renderer_, file, area);
        // The shot's picture was drawn but not presented.
        stale_ = true;
    }

  private:
    void FitScreen() {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
        int windowW = 0;
        SDL_GetWindowSize(window_.get(), &windowW, nullptr);
        input_.SetPixelsPerPoint(windowW > 0 ? static_cast<float>(w) / windowW : 1.0f);
        runtime_.GetScreen().SetSize(w, h);
    }
    engine::Runtime& runtime_;
    engine::WindowHandle window_;
    engine::RendererHandle renderer_;
    std::unique_ptr<engine::SdlRenderer> painter_;
    SdlInputFeed input_{runtime_};
    bool stale_ = true;  // the window may not show the last frame drawn
    long drawnFrames_ = 0;
};

}  // namespace

int RunDesktop(engine::Runtime& runtime, const AppOptions& options,
               const std::set<std::string>& credentialKeys) {
    std::optional<LeakCheckPause> pause(std::in_place);
    engine::SdlLibraries sdl(engine::VideoMode::Window);
    DesktopWindow window(runtime, options);
    pause.reset();
    const MixerInstallation mixer(runtime);
    // A slow video source must not stall the window: its late pictures show when they come.
    runtime.GetService<engine::VideoService>().SetWaitForFrames(false);
    // The first frame opens the first scene and the second starts its components, with the
    // window and the sound ready.
    runtime.Step(1.0f / 60.0f);
    runtime.Step(1.0f / 60.0f);
    std::optional<ScriptRunner> runner;
    if (!options.script.empty())
        runner.emplace(
            runtime, LoadScript(options.script), std::cout,
            [&window](const std::filesystem::path& file, const std::optional<engine::Rect>& area) {
                window.Shot(file, area);
            },
            credentialKeys);

    std::signal(SIGUSR1, AskForFrameCount);
    int exitCode = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    int frame = 0;
    while (!runtime.QuitRequested() && (!options.frames || frame < *options.frames)) {
        window.Poll();
        try {
            if (runner && !runner->Advance())
                break;
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "fairo: script: %s\n", e.what());
            exitCode = 1;
            break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float elapsed = static_cast<float>(now - last) / SDL_GetPerformanceFrequency();
        last = now;
        runtime.Step(std::clamp(elapsed, 0.0f, kLongestFrame));
        const bool drew = window.Show();
        ++frame;
        if (frameCountAsked) {
            frameCountAsked = 0;
            runtime.GetLog().Info("Frames drawn: " + std::to_string(window.DrawnFrames()) + " of " +
                                  std::to_string(frame));
        }
        // Vsync paces most displays; this keeps a display without it from spinning. A still
        // screen waits for the next frame or an event, whichever comes first, so that a press
        // shows at once.
        const Uint64 spent =
            (SDL_GetPerformanceCounter() - now) * 1000 / SDL_GetPerformanceFrequency();
        if (spent < kFrameMilliseconds) {
            const auto rest = static_cast<Uint32>(kFrameMilliseconds - spent);
            if (drew)
                SDL_Delay(rest);
            else
                SDL_WaitEventTimeout(nullptr, static_cast<int>(rest));
        }
    }
    if (!options.screenshot.empty())
        window.Shot(options.screenshot, std::nullopt);
    runtime.Quit();
    return exitCode;
}

}  // namespace fairo
