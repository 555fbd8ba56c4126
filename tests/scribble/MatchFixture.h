// Scribble matches against the real fairo-server: the binary runs on a free loopback port over
// TLS with the demo accounts and a fourth account, and each app is a runtime of this process
// with its own data folder, signed in as one account, on the "Scribble" scene.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "engine/core/Runtime.h"
#include "scribble/MultiplayerManager.h"
#include "support/TempDir.h"

namespace fairo::testing {

inline constexpr float kMatchFrame = 1.0f / 60.0f;

struct MatchApp {
    // Signs in; `name` replaces the account's name as the player name when given.
    MatchApp(std::uint16_t port, const std::filesystem::path& caFile, const std::string& email,
             const std::optional<std::string>& name);

    // Opens the match scene, which connects and joins a room by itself.
    void OpenMatch();
    // The match controller, while the match scene is open.
    MultiplayerManager* Match() const;
    int Actor() const;
    double Now() const { return runtime->GetClock().UnscaledTime(); }

    bool Shown(const std::string& path) const;
    std::string Text(const std::string& path) const;
    // Clicks the shown control at the path as a finger would; false when it is not shown.
    bool Click(const std::string& path);
    // Types the text into the guess input and presses Enter.
    void Guess(const std::string& text);
    std::string InputText() const;
    // Every chat line so far, in order.
    std::vector<std::string> ChatLines() const;
    bool SaidInChat(const std::string& line) const;

    TempDir dir;
    std::unique_ptr<engine::Runtime> runtime;
    std::string baseUrl;
};

class MatchFixture : public ::testing::Test {
  protected:
    MatchFixture();
    ~MatchFixture() override;

    // A new app signed in as this account (1 to 4) with the match scene open.
    MatchApp& Join(int account, const std::optional<std::string>& name = std::nullopt);
    // A new app signed in as this account, the match scene not yet open.
    MatchApp& Add(int account, const std::optional<std::string>& name = std::nullopt);
    // Opens the match scene on the app and waits until it sits in a room.
    void Enter(MatchApp& app);
    // Joins the accounts one after another, each once the previous one is in its room.
    void JoinAll(std::initializer_list<int> accounts);
    // Steps every app by `frame` of the virtual clock until the condition holds (false after a
    // generous deadline of real time).
    bool PumpAll(const std::function<bool()>& done, float frame = kMatchFrame, int seconds = 90);
    // Steps every app for this long on the virtual clock.
    void RunAll(float seconds, float frame = kMatchFrame);

    // The drawer picks its first suggestion once it is offered and the guessers' flags are
    // cleared everywhere, and every app in the match starts the drawing turn; answers the word.
    std::string ChooseFirstWord(MatchApp& drawer, const std::vector<MatchApp*>& guessers);
    // Every client holds a cleared "guessed" flag for each of the guessers.
    bool GuessedFlagsCleared(const std::vector<MatchApp*>& guessers);
    // Every app but those gone has shown the drawing turn's start.
    bool AllDrawing(const std::vector<MatchApp*>& apps) const;
    // The Scribble score the server holds for the app's account.
    int ServerScore(MatchApp& app);

    MatchApp& App(std::size_t i) { return *apps[i]; }
    std::filesystem::path CaFile() const { return serverDir_.Path() / "cert.pem"; }
    std::vector<MatchApp*> Live();

    std::vector<std::unique_ptr<MatchApp>> apps;

  private:
    TempDir serverDir_;
    std::unique_ptr<fairo::server::test::ServerProcess> server_;
};

}  // namespace fairo::testing
