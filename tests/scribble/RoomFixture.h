// Room tests against the real fairo-server: the binary runs on a free loopback port over TLS
// with its development certificate and the demo accounts, and each test's apps are runtimes
// side by side in this process, each with its own data folder, signed in as one account.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "engine/core/Runtime.h"
#include "scribble/RoomListener.h"
#include "scribble/RoomNetwork.h"
#include "scribble/RoomView.h"
#include "support/TempDir.h"

namespace fairo::testing {

// Writes down every room event of one app as a short line ("arrived 2", "left seat lapsed"),
// and the property changes as they came.
class RoomRecorder : public RoomListener {
  public:
    struct PlayerChange {
        int actor;
        engine::RoomProperties changed;
    };

    std::vector<std::string> lines;
    std::vector<engine::RoomProperties> roomChanges;
    std::vector<PlayerChange> playerChanges;
    // Called with each player change as it arrives.
    std::function<void(const PlayerChange&)> onPlayerChange;

    bool Heard(const std::string& line) const;

    void OnConnected() override { lines.push_back("connected"); }
    void OnRoomJoined() override { lines.push_back("joined"); }
    void OnRandomJoinFailed(const std::string&) override { lines.push_back("random failed"); }
    void OnRoomCreateFailed(const std::string&) override { lines.push_back("create failed"); }
    void OnPlayerArrived(const RoomPlayer& p) override;
    void OnPlayerDeparted(const RoomPlayer& p) override;
    void OnRoomPropsChanged(const engine::RoomProperties& changed) override;
    void OnPlayerPropsChanged(const RoomPlayer& p, const engine::RoomProperties& changed) override;
    void OnMasterChanged(const RoomPlayer& p) override;
    void OnRoomLeft(const std::string& reason) override { lines.push_back("left " + reason); }
    void OnDisconnected(const std::string& reason) override {
        lines.push_back("disconnected " + reason);
    }
};

// One app: a runtime with the match controller's object, holding the event recorder and the
// scene's room view.
struct RoomApp {
    RoomApp(std::uint16_t port, const std::filesystem::path& caFile, const std::string& email);

    TempDir dir;
    std::unique_ptr<engine::Runtime> runtime;
    RoomNetwork* network = nullptr;
    RoomRecorder* recorder = nullptr;
    RoomView* view = nullptr;
    engine::SceneObject* controller = nullptr;
};

class RoomFixture : public ::testing::Test {
  protected:
    RoomFixture();
    ~RoomFixture() override;

    // A new app signed in as this demo account (1 to 3), connected to the room service.
    RoomApp& AddApp(int account);
    // Joins a random room, creating "Room 1" when there is none, and waits for the joining.
    void JoinOrCreate(RoomApp& app);
    // Steps every app's runtime until the condition holds (false after a generous deadline).
    bool PumpAll(const std::function<bool()>& done, int seconds = 30);
    // Ends the app's runtime as a killed app ends: its connection goes without a close.
    void Kill(RoomApp& app);
    // Stops the server and starts it again on the same data, on a new port: apps added later
    // use it.
    void RestartServer();
    // The room service's lines of the server's log, for the message of a failure.
    std::string RoomLogLines() const;

    std::vector<std::unique_ptr<RoomApp>> apps;

  private:
    TempDir serverDir_;
    std::unique_ptr<fairo::server::test::ServerProcess> server_;
};

}  // namespace fairo::testing
