// fairo: the app of the fair. Builds a runtime, registers the scenes and runs the frame loop in a
// window, or headless with --headless.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <set>
#include <string>

#include "account/AccountScenes.h"
#include "account/FairoConstants.h"
#include "account/FairoScenes.h"
#include "account/ServerSettings.h"
#include "app/CommandLine.h"
#include "app/DesktopShell.h"
#include "app/HeadlessShell.h"
#include "engine/core/Runtime.h"
#include "engine/net/ChatClient.h"
#include "engine/net/HttpClient.h"
#include "engine/net/RoomClient.h"
#include "framework/demo/FrameworkDemoScene.h"
#include "leaderboard/LeaderboardScenes.h"
#include "scribble/ChatSettings.h"
#include "scribble/RoomSettings.h"
#include "scribble/ScribbleScene.h"
#include "trivia/TriviaScene.h"
#include "vedurodo/VeduRodoScenes.h"
#include "videobooth/VideoBoothScene.h"
#include "zador/ZadorScenes.h"

namespace {

// The booths first: the hub fills any booth still missing with a placeholder.
void RegisterScenes(engine::Runtime& runtime, const fairo::AppOptions& options) {
    fairo::RegisterTriviaScenes(runtime);
    fairo::RegisterVideoBoothScenes(runtime);
    fairo::RegisterLeaderboardScenes(runtime, options.developer);
    fairo::RegisterVeduRodoScenes(runtime);
    fairo::RegisterScribbleScenes(runtime);
    fairo::RegisterZadorScenes(runtime);
    fairo::RegisterAccountScenes(runtime);
    framework::demo::RegisterFrameworkDemoScene(runtime);
}

void ConfigureServer(engine::Runtime& runtime, const fairo::AppOptions& options) {
    if (!options.server.empty())
        runtime.GetService<fairo::ServerSettings>().SetBaseUrl(options.server);
    if (!options.rooms.empty())
        runtime.GetService<fairo::RoomSettings>().SetUrl(options.rooms);
    if (!options.chat.empty())
        runtime.GetService<fairo::ChatSettings>().SetUrl(options.chat);
    if (!options.caFile.empty()) {
        runtime.GetService<engine::HttpClient>().SetCaFile(options.caFile);
        runtime.GetService<engine::RoomClient>().SetCaFile(options.caFile);
        runtime.GetService<engine::ChatClient>().SetCaFile(options.caFile);
    }
}

}  // namespace

// Exit codes: the parser's own when it asks to stop, 2 for an unknown first scene, 1 for an
// exception, otherwise what the shell returns.
int main(int argc, char** argv) {
    fairo::AppOptions options;
    // This tests whether a code is present, not its value, so an exit code of 0 also ends the
    // program here.
    if (auto exit = fairo::ParseCommandLine(argc, argv, options))
        return *exit;
    try {
        engine::Runtime runtime({.dataDir = options.dataDir,
                                 .assetsDir = FAIRO_ASSETS_DIR,
                                 .contentDir = options.content.empty()
                                                   ? std::filesystem::path(FAIRO_CONTENT_DIR)
                                                   : options.content,
                                 .seed = options.seed});
        runtime.GetScreen().SetSize(options.width, options.height);
        ConfigureServer(runtime, options);
        RegisterScenes(runtime, options);
        const std::string first = options.firstScene.empty()
                                      ? std::string(fairo::FairoScenes::Login)
                                      : options.firstScene;
        // This needs RegisterScenes to have run. An unknown name ends here with a message instead
        // of reaching LoadScene.
        if (!runtime.HasScene(first)) {
            std::fprintf(stderr, "fairo: no scene named \"%s\"\n", first.c_str());
            return 2;
        }
        runtime.LoadScene(first);
        // These are fixed constants, so the set holds the names of keys and not a user's
        // credentials.
        const std::set<std::string> secrets{std::string(fairo::FairoConstants::Token),
                                            std::string(fairo::FairoConstants::Password)};
        // The shell runs inside the try block, so the runtime lives until it returns, and an
        // exception from the frame loop reaches the handler below.
        return options.headless ? fairo::RunHeadless(runtime, options, secrets)
                                : fairo::RunDesktop(runtime, options, secrets);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fairo: %s\n", e.what());
        return 1;
    }
}
