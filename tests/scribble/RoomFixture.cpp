/*
 * Tests rooms at the network level, without opening a match scene: a RoomApp signs in, connects
 * and lets a RoomRecorder note what RoomNetwork reports. RoomFixture runs the server, steps the
 * apps and waits for given lines to turn up in those records. An app must have heard "connected",
 * which AddApp waits for, before JoinOrCreate is used on it.
 */
#include "RoomFixture.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <thread>

#include "ServerSignIn.h"
#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/ServerSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/net/ChatClient.h"
#include "engine/net/HttpClient.h"
#include "engine/net/JsonNode.h"
#include "engine/net/RoomClient.h"
#include "support/Pump.h"

namespace fairo::testing {

// Searches everything noted since the app began, so a line from an earlier room also counts. To
// wait for a repeated event, look only past the old lines, as JoinOrCreate does.
bool RoomRecorder::Heard(const std::string& line) const {
    return std::ranges::find(lines, line) != lines.end();
}

// Players are noted by actor number, so a test waits for a line such as "arrived 2".
void RoomRecorder::OnPlayerArrived(const RoomPlayer& p) {
    lines.push_back("arrived " + std::to_string(p.actorNumber));
}

void RoomRecorder::OnPlayerDeparted(const RoomPlayer& p) {
    lines.push_back("departed " + std::to_string(p.actorNumber));
}

void RoomRecorder::OnRoomPropsChanged(const engine::RoomProperties& changed) {
    roomChanges.push_back(changed);
}

// The change is stored before the hook runs, so the hook already finds it as the last entry of
// playerChanges.
void RoomRecorder::OnPlayerPropsChanged(const RoomPlayer& p,
                                        const engine::RoomProperties& changed) {
    playerChanges.push_back({p.actorNumber, changed});
    if (onPlayerChange)
        onPlayerChange(playerChanges.back());
}

void RoomRecorder::OnMasterChanged(const RoomPlayer& p) {
    lines.push_back("master " + std::to_string(p.actorNumber));
}

RoomApp::RoomApp(std::uint16_t port, const std::filesystem::path& caFile, const std::string& email)
    : runtime(std::make_unique<engine::Runtime>(
          engine::RuntimeOptions{.dataDir = dir.Path(), .echoLog = false})) {
    engine::Runtime& rt = *runtime;
    rt.GetLog().SetCapture(true);
    const std::string base = "https://127.0.0.1:" + std::to_string(port) + "/admin/";
    rt.GetService<ServerSettings>().SetBaseUrl(base);
    rt.GetService<engine::HttpClient>().SetCaFile(caFile);
    rt.GetService<engine::RoomClient>().SetCaFile(caFile);
    rt.GetService<engine::ChatClient>().SetCaFile(caFile);
    controller = &rt.CurrentScene().CreateObject("MultiplayerManager");

    // Connecting needs the signed-in account, so this comes before Connect.
    SignInOnServer(*controller, base, email);

    recorder = &controller->AddComponent<RoomRecorder>();
    view = &controller->AddComponent<RoomView>();
    network = &rt.GetService<RoomNetwork>();
    // Added before Connect, so that the recorder cannot miss the connection's first events.
    network->AddListener(*recorder);
    network->SetNickName(email.substr(0, email.find('@')));
    network->Connect(*controller);
}

namespace {

std::unique_ptr<fairo::server::test::ServerProcess> StartServer(const std::filesystem::path& dir) {
    return std::make_unique<fairo::server::test::ServerProcess>(
        std::vector<std::string>{"--data-dir", dir.string(), "--seed-demo"}, dir / "server.log");
}

}  // namespace

// The folder is read while server_ is being initialised, so serverDir_ has to be declared before
// it.
RoomFixture::RoomFixture() : server_(StartServer(serverDir_.Path())) {}

// The old process stops before the new one opens the same data folder. The apps are left as they
// are, so a test can watch how they take the loss.
void RoomFixture::RestartServer() {
    server_->Stop(SIGTERM);
    server_ = StartServer(serverDir_.Path());
}

RoomFixture::~RoomFixture() {
    apps.clear();
    server_->Stop(SIGTERM);
}

// The port is asked for at each call, so an app added after RestartServer reaches the new process.
// A failed connection is recorded and the app is returned all the same.
RoomApp& RoomFixture::AddApp(int account) {
    const std::string email =
        account == 1 ? "demo@fairo.test" : "demo" + std::to_string(account) + "@fairo.test";
    apps.push_back(
        std::make_unique<RoomApp>(server_->Port(), serverDir_.Path() / "cert.pem", email));
    RoomApp& app = *apps.back();
    EXPECT_TRUE(PumpAll([&] { return app.recorder->Heard("connected"); }))
        << ::testing::PrintToString(app.recorder->lines);
    return app;
}

void RoomFixture::JoinOrCreate(RoomApp& app) {
    auto& lines = app.recorder->lines;
    // A position rather than an iterator, because the list grows while pumping and may move. With
    // 5 lines already there the search starts at index 5, and an old "joined" is not taken for a
    // new one.
    const std::size_t before = lines.size();
    auto heardSince = [&](const std::string& line) {
        return std::find(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(), line) !=
               lines.end();
    };
    app.network->JoinRandomRoom(10);
    ASSERT_TRUE(PumpAll([&] { return heardSince("joined") || heardSince("random failed"); }));
    // Without "joined", the wait can only have ended on "random failed", so there was no room to
    // enter and this app creates one.
    if (!heardSince("joined")) {
        app.network->CreateRoom("Room 1", 10);
        ASSERT_TRUE(PumpAll([&] { return heardSince("joined"); }))
            << ::testing::PrintToString(lines);
    }
}

bool RoomFixture::PumpAll(const std::function<bool()>& done, int seconds) {
    return StepUntil(
        done,
        [&] {
            // A killed app stays in the list without a runtime and is passed over.
            for (const auto& app : apps)
                if (app->runtime)
                    app->runtime->Step(1.0f / 60.0f);
        },
        seconds);
}

// Takes lines with the word at the start or after a blank; the first test is needed because a
// leading word has no blank before it. If the log can't be opened the result is empty.
std::string RoomFixture::RoomLogLines() const {
    std::ifstream log(serverDir_.Path() / "server.log");
    std::string lines;
    for (std::string line; std::getline(log, line);)
        if (line.starts_with("rooms ") || line.find(" rooms ") != std::string::npos)
            lines += line + "\n";
    return lines;
}

// Destroys the client without asking it to leave its room first. The other pointers led into the
// runtime and are cleared with it, while the RoomApp stays in apps so that references to it remain
// valid.
void RoomFixture::Kill(RoomApp& app) {
    app.runtime.reset();
    app.network = nullptr;
    app.recorder = nullptr;
    app.view = nullptr;
    app.controller = nullptr;
}

}  // namespace fairo::testing
