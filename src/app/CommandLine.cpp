/*
 * Turns the program's arguments into an AppOptions that the caller has already filled with
 * defaults. Each option is bound to a field before parsing, so one left off the command line keeps
 * its default, and a bad value ends the parse through an exception that becomes the returned exit
 * code. The --repeatable shorthand is expanded last, once the whole line is known to be valid.
 */
#include "app/CommandLine.h"

#include <cstdio>

#include <CLI/CLI.hpp>

namespace fairo {

namespace {

// "540x960" into its two numbers, each from 1 to 8192.
bool ParseSize(const std::string& text, int& width, int& height) {
    char x = 0;
    char rest = 0;
    int w = 0;
    int h = 0;
    // The second %c is there to fail: "540x960" fills three fields, while "540x960p" fills four
    // and is refused, as is "540x", which fills two.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x')
        return false;
    if (w < 1 || h < 1 || w > 8192 || h > 8192)
        return false;
    // Written only after both tests pass, so a refused size leaves the caller's numbers as they
    // were.
    width = w;
    height = h;
    return true;
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App app{"Fairo: the app of the fair"};
    app.add_option("--data-dir", options.dataDir,
                   "Folder for the app's stores (default: the user's data folder)");
    // The handle is kept because --audio-out names this flag as a requirement below.
    auto* headless = app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--frames", options.frames, "Run this many frames of 1/60 s, then quit")
        ->check(CLI::PositiveNumber);
    app.add_option_function<std::string>(
           "--size",
           [&options](const std::string& text) {
               // Runs inside app.parse, so the exception reaches the same handler as the library's
               // own errors.
               if (!ParseSize(text, options.width, options.height))
                   throw CLI::ValidationError("--size", "expects WIDTHxHEIGHT, as 540x960");
           },
           "Window or headless screen size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->type_name("WxH");
    app.add_option("--script", options.script,
                   "Run the commands of this file (docs/script-language.md), then quit")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", options.screenshot, "Save the last frame to this PNG file");
    app.add_option("--server", options.server,
                   "Base address of the event server, ending in admin/ (default: the build's)");
    app.add_option("--rooms", options.rooms,
                   "Address of the realtime room service (default: the event server's host and "
                   "port, wss for https, path /rooms)");
    app.add_option("--chat", options.chat,
                   "Address of the chat service (default: the event server's host and port, wss "
                   "for https, path /chat)");
    app.add_option("--ca-file", options.caFile,
                   "PEM file of the certificates to trust for the event server and its room and "
                   "chat services (a local development server's certificate)")
        ->check(CLI::ExistingFile);
    app.add_flag("--developer", options.developer,
                 "Show maintenance controls that rewrite stored records (the voucher screen's "
                 "day and claim controls)");
    app.add_option("--content", options.content,
                   "Folder of the event's own content (question bank ...): its files replace the "
                   "built-in assets of the same relative name (default: the build's, if any)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--audio-out", options.audioOut,
                   "With --headless: write everything that would be heard, mixed as the window "
                   "plays it, to this WAV file as the run goes")
        ->needs(headless);
    bool repeatable = false;
    // Zero is refused here because in AppOptions it means a seed from the device; leaving the
    // option out is how to ask for that.
    auto* seed = app.add_option("--seed", options.seed,
                                "Seed the app's random numbers with N, so that what they pick (an "
                                "item order, a wind) is the same on every run")
                     ->check(CLI::PositiveNumber);
    app.add_flag("--fixed-step", options.fixedStep,
                 "Headless scripts: count every frame as exactly 1/60 s however long it really "
                 "took (frames are still paced at 60 a second), so that a script's taps land at "
                 "the same moments of the game");
    app.add_flag("--repeatable", repeatable,
                 "Play the same way on every run: --seed 1 and --fixed-step")
        ->excludes(seed);
    app.add_option("--scene", options.firstScene,
                   "Open at this scene instead of the sign-in (as FrameworkDemo, the framework's "
                   "demo screen)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Prints the help or the error text. For --help the code is 0, so the caller must test
        // whether the result holds a value, not whether it is nonzero.
        return app.exit(e);
    }
    // Since --seed and --repeatable exclude each other, this cannot overwrite a seed the user
    // gave; --fixed-step may be given as well and changes nothing.
    if (repeatable) {
        options.seed = kRepeatableSeed;
        options.fixedStep = true;
    }
    return std::nullopt;
}

}  // namespace fairo
