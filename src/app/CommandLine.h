// The program's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace fairo {

struct AppOptions {
    std::filesystem::path dataDir;  // empty: the user's data folder
    bool headless = false;
    std::optional<int> frames;  // run this many frames of fixed time, then quit
    int width = 540;            // the window's (or the headless screen's) size in pixels
    int height = 960;
    std::filesystem::path script;      // empty: no script
    std::filesystem::path screenshot;  // empty: none; else the last frame is saved here
    std::string server;                // event server base address; empty: the build's default
    std::string rooms;                 // room service address; empty: derived from the server's
    std::string chat;                  // chat service address; empty: derived from the server's
    std::filesystem::path caFile;  // trusted certificates for the event server; empty: the system's
    bool developer = false;        // maintenance controls that rewrite stored records
    std::filesystem::path content;   // organiser's files replacing assets; empty: the build's
    std::filesystem::path audioOut;  // headless runs: what would be heard, as a WAV file
    std::uint32_t seed = 0;          // the runtime's random seed; 0: from the device
    bool fixedStep = false;          // headless scripts: every frame counts exactly 1/60 s
    std::string firstScene;          // the scene the app opens at; empty: the sign-in
};

// The seed --repeatable stands for; scripts that rely on it (the obstacles of a Vedu Rodo run)
// are written for the numbers it gives.
inline constexpr std::uint32_t kRepeatableSeed = 1;

// Parses argv. Returns an exit code when the program should stop at once (--help, a bad
// argument), having printed what to say.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);

}  // namespace fairo
