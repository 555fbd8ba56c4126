#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace fairo {

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App app{"Fairo: the app of the fair"};
    app.add_option("--data-dir", options.dataDir,
                   "Folder for the app's stores (default: the user's data folder)");
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--frames", options.frames, "Run this many frames of 1/60 s, then quit")
        ->check(CLI::PositiveNumber);
    app.add_option("--server", options.server,
                   "Base address of the event server, ending in admin/ (default: the build's)");
    app.add_option("--ca-file", options.caFile,
                   "PEM file of the certificates to trust for the event server (a local "
                   "development server's certificate)")
        ->check(CLI::ExistingFile);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return std::nullopt;
}

}  // namespace fairo
