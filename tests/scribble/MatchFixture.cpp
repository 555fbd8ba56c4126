/*
 * Runs whole Scribble matches in one process: a real server binary listens on loopback, and a
 * MatchApp is one signed-in client runtime with a data folder of its own. MatchFixture owns the
 * server and the apps, and time moves only when PumpAll steps them all together, so a test acts
 * through one app and then pumps until the others show the effect. The server must be up before
 * Join, and Join must have put the players in a room before ChooseFirstWord is called. Failed
 * waits are recorded as test failures and the helper still returns, so later checks may fail as a
 * consequence.
 */
#include "MatchFixture.h"

#include <algorithm>
#include <csignal>
#include <fstream>

#include "ServerSignIn.h"
#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/FairoScenes.h"
#include "account/ServerSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/net/ChatClient.h"
#include "engine/net/HttpClient.h"
#include "engine/net/JsonNode.h"
#include "engine/net/RoomClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "scribble/RoomNetwork.h"
#include "scribble/ScribbleConstants.h"
#include "scribble/ScribbleScene.h"
#include "support/Pump.h"

namespace fairo::testing {

namespace {

// Must equal what Email(4) builds, since Join(4) signs in with that address while the account is
// created under this one.
constexpr const char* kFourthEmail = "demo4@fairo.test";

std::string Email(int account) {
    return account == 1 ? "demo@fairo.test" : "demo" + std::to_string(account) + "@fairo.test";
}

}  // namespace

// The runtime is built on dir.Path(), so dir has to stay declared before runtime; the reverse
// order of destruction then ends the runtime before its folder goes.
MatchApp::MatchApp(std::uint16_t port, const std::filesystem::path& caFile,
                   const std::string& email, const std::optional<std::string>& name)
    : runtime(std::make_unique<engine::Runtime>(engine::RuntimeOptions{
          .dataDir = dir.Path(), .assetsDir = FAIRO_ASSETS_DIR, .echoLog = false})),
      baseUrl("https://127.0.0.1:" + std::to_string(port) + "/admin/") {
    engine::Runtime& rt = *runtime;
    rt.GetLog().SetCapture(true);
    // The address and the certificate file are set before SignInOnServer, as the server is reached
    // over TLS with its own certificate.
    rt.GetService<ServerSettings>().SetBaseUrl(baseUrl);
    rt.GetService<engine::HttpClient>().SetCaFile(caFile);
    rt.GetService<engine::RoomClient>().SetCaFile(caFile);
    rt.GetService<engine::ChatClient>().SetCaFile(caFile);
    RegisterScribbleScenes(rt);
    // Leaving a match loads Home. A scene with a single object is enough for tests that wait for
    // the scene's name, and keeps the real hub out of them.
    rt.RegisterScene(FairoScenes::Home, [](engine::Scene& s) { s.CreateObject("StandIn"); });
    SignInOnServer(rt.CurrentScene().CreateObject("SignIn"), baseUrl, email);
    // Written after the sign-in so that it replaces the account's name. This is how two accounts
    // can both play as "Visitor".
    if (name)
        AccountStore(rt).SetString(FairoConstants::UserName, *name);
}

// Runs just one frame after the load. Getting into a room takes more frames with the server
// answering in between, which Join waits for.
void MatchApp::OpenMatch() {
    runtime->LoadScene(FairoScenes::Scribble);
    runtime->Step(kMatchFrame);
}

MultiplayerManager* MatchApp::Match() const {
    return runtime->CurrentScene().FindComponent<MultiplayerManager>();
}

int MatchApp::Actor() const {
    return runtime->GetService<RoomNetwork>().LocalActorNumber();
}

bool MatchApp::Shown(const std::string& path) const {
    return runtime->CurrentScene().Find(path) != nullptr;
}

std::string MatchApp::Text(const std::string& path) const {
    const auto all = runtime->CurrentScene().FindAll(path, true);
    engine::SceneObject* object = runtime->CurrentScene().Find(path);
    if (!object && !all.empty())
        object = all.front();
    const auto* label = object ? object->GetComponentInChildren<engine::Label>() : nullptr;
    return label ? label->text : "<none>";
}

// The button must sit on the object at the path itself, not on a child. True means that Click was
// called; its effect on the scene or on other clients has to be pumped for.
bool MatchApp::Click(const std::string& path) {
    engine::SceneObject* object = runtime->CurrentScene().Find(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button)
        return false;
    button->Click();
    return true;
}

void MatchApp::Guess(const std::string& text) {
    engine::SceneObject* input = runtime->CurrentScene().Find("GuessInput");
    // A failed ASSERT leaves only this method, and the calling test runs on.
    ASSERT_NE(input, nullptr);
    auto* field = input->GetComponent<engine::TextField>();
    field->SetText(text);
    field->Submit();
}

std::string MatchApp::InputText() const {
    const auto inputs = runtime->CurrentScene().FindAll("GuessInput", true);
    return inputs.empty() ? "<none>" : inputs.front()->GetComponent<engine::TextField>()->Text();
}

// Reads only the panel's direct children that carry a label themselves, and skips the others.
// Without a panel the list is empty.
std::vector<std::string> MatchApp::ChatLines() const {
    std::vector<std::string> lines;
    const auto panels = runtime->CurrentScene().FindAll("ChatPanel", true);
    if (panels.empty())
        return lines;
    for (const engine::SceneObject* line : panels.front()->Children())
        if (const auto* label = line->GetComponent<engine::Label>())
            lines.push_back(label->text);
    return lines;
}

// Compares whole lines, colour tags and trailing blanks included: "Second Visitor: word" does not
// match "Second Visitor: word ".
bool MatchApp::SaidInChat(const std::string& line) const {
    const auto lines = ChatLines();
    return std::ranges::find(lines, line) != lines.end();
}

MatchFixture::MatchFixture() {
    // A fourth participant beside the three demo accounts.
    const auto passwordFile = serverDir_.Path() / "password.txt";
    // The temporary stream is closed at the end of this statement, so the password is in the file
    // before the server binary reads it.
    std::ofstream(passwordFile) << kDemoPassword;
    // The account goes into the data folder before the server process starts on that same folder.
    const int added = fairo::server::test::RunServerBinary(
        {"user", "add", "--data-dir", serverDir_.Path().string(), "--email", kFourthEmail, "--name",
         "Fourth Visitor", "--password-file", passwordFile.string()});
    if (added != 0)
        throw std::runtime_error("could not add the fourth account");
    server_ = std::make_unique<fairo::server::test::ServerProcess>(
        std::vector<std::string>{"--data-dir", serverDir_.Path().string(), "--seed-demo"},
        serverDir_.Path() / "server.log");
}

// The clients go first, while the server still runs, so that none of them is left stepping against
// a stopped one.
MatchFixture::~MatchFixture() {
    apps.clear();
    server_->Stop(SIGTERM);
}

// The app is held by pointer, so the returned reference stays valid when later joins grow the
// list. The wait steps the earlier apps too, which lets them take in the newcomer.
MatchApp& MatchFixture::Join(int account, const std::optional<std::string>& name) {
    apps.push_back(std::make_unique<MatchApp>(server_->Port(), CaFile(), Email(account), name));
    MatchApp& app = *apps.back();
    app.OpenMatch();
    EXPECT_TRUE(PumpAll([&] {
        const MultiplayerManager* match = app.Match();
        return match && match->myActorNumber != 0;
    })) << Email(account)
        << " joined no room";
    return app;
}

void MatchFixture::JoinAll(std::initializer_list<int> accounts) {
    for (const int account : accounts) Join(account);
}

bool MatchFixture::PumpAll(const std::function<bool()>& done, float frame, int seconds) {
    return StepUntil(
        done,
        [&] {
            for (const auto& app : apps) app->runtime->Step(frame);
        },
        seconds);
}

// Time is read from the first app's clock, so at least one app must exist. The run ends on the
// first frame at or past the end: 3 seconds at 0.25 take about 12 steps.
void MatchFixture::RunAll(float seconds, float frame) {
    const double end = apps.front()->Now() + seconds;
    PumpAll([&] { return apps.front()->Now() >= end; }, frame);
}

// A player not yet known to a client, or one without the flag, counts as not cleared. With no
// guessers the answer is true at once.
bool MatchFixture::GuessedFlagsCleared(const std::vector<MatchApp*>& guessers) {
    for (const MatchApp* app : Live())
        for (const MatchApp* guesser : guessers) {
            const auto player = app->runtime->GetService<RoomNetwork>().Player(guesser->Actor());
            if (!player)
                return false;
            const auto& props = player->customProperties;
            const auto flag = props.find(ScribbleConstants::HAS_GUESSED);
            if (flag == props.end() || flag->second != engine::RoomProperty(false))
                return false;
        }
    return true;
}

std::string MatchFixture::ChooseFirstWord(MatchApp& drawer,
                                          const std::vector<MatchApp*>& guessers) {
    EXPECT_TRUE(PumpAll([&] { return drawer.Shown("Word0"); })) << "no word offered";
    // As a person takes a moment to choose: by then every guesser's cleared flag has reached
    // every client, which the end-of-turn check relies on.
    EXPECT_TRUE(PumpAll([&] { return GuessedFlagsCleared(guessers); }));
    // Read before the click, while the suggestion is still on offer.
    const std::string word = drawer.Text("Word0");
    EXPECT_TRUE(drawer.Click("Word0"));
    // Every client has the turn started and knows who draws now: the end-of-turn check reads
    // that too.
    const int drawing = drawer.Actor();
    // Checks each client's copy of each player's flag. If actor 1 draws, every copy must hold true
    // for 1 and false for 2 and 3; an absent flag keeps the wait going.
    EXPECT_TRUE(PumpAll([&] {
        if (!AllDrawing(Live()))
            return false;
        for (const MatchApp* app : Live())
            for (const RoomPlayer& player : app->runtime->GetService<RoomNetwork>().PlayerList()) {
                const auto& props = player.customProperties;
                const auto flag = props.find(ScribbleConstants::PLAYER_DRAWING);
                if (flag == props.end() ||
                    flag->second != engine::RoomProperty(player.actorNumber == drawing))
                    return false;
            }
        return true;
    })) << "the drawing turn did not start";
    return word;
}

// An app without a match controller makes this false, so callers pass Live() once someone may have
// left.
bool MatchFixture::AllDrawing(const std::vector<MatchApp*>& players) const {
    for (const MatchApp* app : players)
        if (const MultiplayerManager* match = app->Match(); !match || !match->IsTimerRunning)
            return false;
    return true;
}

// An app that has gone Home has no controller in its scene and drops out. The pointers are
// borrowed from apps.
std::vector<MatchApp*> MatchFixture::Live() {
    std::vector<MatchApp*> live;
    for (const auto& app : apps)
        if (app->Match())
            live.push_back(app.get());
    return live;
}

// Asks with the app's own token and user id, from whatever scene is open, so it also works after
// the match. The reply arrives through the callback while PumpAll steps. An unreadable body or a
// list without "Scribble" gives -1, which keeps it apart from a stored score of 0.
int MatchFixture::ServerScore(MatchApp& app) {
    engine::Runtime& rt = *app.runtime;
    const AccountStore store(rt);
    std::optional<engine::HttpResponse> reply;
    rt.GetService<engine::HttpClient>().Send(
        rt.CurrentScene().CreateObject("ScoreCheck"),
        {.method = "POST",
         .url = app.baseUrl + "api/getscores",
         .headers = {{"Authorization", "Bearer " + store.GetString(FairoConstants::Token)}},
         .form = {{"user_id", store.GetString(FairoConstants::UserId)}}},
        [&](engine::HttpResponse r) { reply = std::move(r); });
    EXPECT_TRUE(PumpAll([&] { return reply.has_value(); }));
    const auto body = reply ? engine::JsonNode::Parse(reply->body) : std::nullopt;
    if (!body)
        return -1;
    const engine::JsonNode data = (*body)["data"];
    for (std::size_t i = 0; i < data.Size(); ++i)
        if (data[i]["game_name"].AsString() == "Scribble")
            return data[i]["scores"].AsInt();
    return -1;
}

}  // namespace fairo::testing
