/*
 * Drives several apps against one real server and checks what each of them hears about a room:
 * membership, properties, calls, the master role, shared objects and who holds a seat. Each test
 * seats its apps one after another, acts through one app's network or view, and then pumps all
 * runtimes until the recorders show the result. Effects on the acting app are read straight after
 * the call, while effects on the others are read only after pumping, so moving a check across a
 * pump changes what it proves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RoomFixture.h"
#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "engine/core/SceneObject.h"
#include "engine/net/RoomClient.h"

namespace {

using engine::RoomCallTarget;
using fairo::RoomPlayer;
using fairo::testing::RoomApp;

// Apps are counted from 0 but accounts and actor numbers from 1, so after JoinThree the app at
// index i is actor i + 1 and index 0 is the master.
class RoomNetworkTest : public fairo::testing::RoomFixture {
  protected:
    // Three apps of three accounts in one room, joined one after another.
    void JoinThree() {
        for (int account = 1; account <= 3; ++account) {
            RoomApp& app = AddApp(account);
            JoinOrCreate(app);
        }
        // JoinOrCreate waits for the joining app alone, so the earlier apps may not have heard of
        // the later ones yet. Without this wait a test could start while some app still lists one
        // or two players.
        ASSERT_TRUE(PumpAll([&] {
            for (const auto& app : apps)
                if (app->network->PlayerList().size() != 3)
                    return false;
            return true;
        }));
    }

    // The reference stays good when a later AddApp grows the vector, because the vector holds
    // pointers and the apps themselves do not move.
    RoomApp& App(int i) { return *apps[static_cast<std::size_t>(i)]; }
};

// The first app finds no room, so its random join fails and it creates "Room 1"; the other two
// then find that room. Actor numbers follow the accounts because each join finishes before the
// next one starts.
TEST_F(RoomNetworkTest, JoinRandomSeatsThreeInOneRoomInJoinOrder) {
    JoinThree();
    EXPECT_TRUE(App(0).recorder->Heard("random failed"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& network = *App(i).network;
        EXPECT_EQ(network.RoomName(), "Room 1");
        EXPECT_EQ(network.LocalActorNumber(), i + 1);
        const std::vector<RoomPlayer> players = network.PlayerList();
        ASSERT_EQ(players.size(), 3u);
        for (int a = 0; a < 3; ++a) {
            EXPECT_EQ(players[a].actorNumber, a + 1);
            EXPECT_EQ(players[a].isLocal, a == i);
            EXPECT_EQ(players[a].isMasterClient, a == 0);
        }
        EXPECT_EQ(players[1].nickName, "demo2");
        EXPECT_EQ(network.IsMasterClient(), i == 0);
        // The scene's room view goes with the master role, so just the first app owns it.
        EXPECT_EQ(App(i).view->IsMine(), i == 0);
    }
    // Each hears of those who came after it, never of itself or of earlier players.
    EXPECT_EQ(App(0).recorder->lines,
              (std::vector<std::string>{"connected", "random failed", "joined", "arrived 2",
                                        "arrived 3"}));
    EXPECT_EQ(App(1).recorder->lines,
              (std::vector<std::string>{"connected", "joined", "arrived 3"}));
    EXPECT_EQ(App(2).recorder->lines, (std::vector<std::string>{"connected", "joined"}));
}

TEST_F(RoomNetworkTest, PropertyChangesReachEveryClientTheSetterIncluded) {
    JoinThree();
    App(0).network->SetRoomProperties({{"HasGameStarted", true}});
    // Two changes by actor 2 with no pumping between them. The later checks want exactly two
    // events, so changes made in quick succession must not be folded into one.
    App(1).network->SetLocalPlayerProperties({{"PlayerTurns", 98}, {"IsPlayerDrawing", false}});
    App(1).network->SetLocalPlayerProperties({{"PlayerTurns", 140}});
    // The loop includes the setters: app 0 has to hear its own room change and app 1 both of its
    // own player changes before the wait ends.
    ASSERT_TRUE(PumpAll([&] {
        for (const auto& app : apps)
            if (app->recorder->roomChanges.size() < 1 || app->recorder->playerChanges.size() < 2)
                return false;
        return true;
    }));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& recorder = *App(i).recorder;
        EXPECT_EQ(recorder.roomChanges.at(0), (engine::RoomProperties{{"HasGameStarted", true}}));
        ASSERT_EQ(recorder.playerChanges.size(), 2u);
        EXPECT_EQ(recorder.playerChanges[0].actor, 2);
        EXPECT_EQ(recorder.playerChanges[0].changed,
                  (engine::RoomProperties{{"PlayerTurns", 98}, {"IsPlayerDrawing", false}}));
        // Only the changed key travels; the player keeps the merged whole.
        EXPECT_EQ(recorder.playerChanges[1].changed,
                  (engine::RoomProperties{{"PlayerTurns", 140}}));
        // The second change replaced 98 with 140 and left IsPlayerDrawing as the first one had set
        // it.
        EXPECT_EQ(App(i).network->Player(2)->customProperties,
                  (engine::RoomProperties{{"PlayerTurns", 140}, {"IsPlayerDrawing", false}}));
        EXPECT_EQ(App(i).network->RoomProps().at("HasGameStarted"), engine::RoomProperty(true));
    }
}

TEST_F(RoomNetworkTest, ATargetAllCallRunsOnTheCallerInsideTheCallThenOnTheOthers) {
    JoinThree();
    std::vector<std::vector<std::string>> heard(3);
    for (int i = 0; i < 3; ++i)
        App(i).view->On<std::string, std::string>(
            "StartedDrawing", [&heard, i](const std::string& name, const std::string& word) {
                heard[i].push_back(name + ":" + word);
            });
    // -1 means that no call has come; the calls below send tools 2 and 3.
    std::vector<int> tools(3, -1);
    for (int i = 0; i < 3; ++i)
        App(i).view->On<engine::Vec2, int, engine::Vec2>(
            "DrawingUpdateRPC",
            [&tools, i](engine::Vec2, int tool, engine::Vec2) { tools[i] = tool; });

    // Nothing is pumped before the next two checks, so the caller's entry can only come from
    // inside Call, and the other apps cannot have heard it yet.
    App(0).view->Call("StartedDrawing", RoomCallTarget::All, "demo", "ice cream");
    EXPECT_EQ(heard[0], (std::vector<std::string>{"demo:ice cream"}));
    EXPECT_TRUE(heard[1].empty());
    App(0).view->Call("DrawingUpdateRPC", RoomCallTarget::Others, engine::Vec2{3, 4}, 2,
                      engine::Vec2{1, 2});
    EXPECT_EQ(tools[0], -1);
    // This call was sent after StartedDrawing by the same app, so its arrival also marks the point
    // by which the earlier call must have come. That is why the checks on heard need no wait of
    // their own.
    ASSERT_TRUE(PumpAll([&] { return tools[1] == 2 && tools[2] == 2; }));
    EXPECT_EQ(heard[1], (std::vector<std::string>{"demo:ice cream"}));
    EXPECT_EQ(heard[2], (std::vector<std::string>{"demo:ice cream"}));
    // The caller ran it once, inside the call; the service does not send it back.
    EXPECT_EQ(heard[0].size(), 1u);
    EXPECT_EQ(tools[0], -1);

    // Arguments of other types than the method's are dropped, not converted.
    App(1).view->Call("StartedDrawing", RoomCallTarget::Others, 7, "x");
    // A valid call sent behind the bad one serves as a marker: once tool 3 has arrived, the bad
    // call has had its turn, and the unchanged count in heard shows it was dropped rather than
    // merely late.
    App(1).view->Call("DrawingUpdateRPC", RoomCallTarget::Others, engine::Vec2{}, 3,
                      engine::Vec2{});
    // App 1 is left out of the condition because it is the caller, and a call to Others does not
    // run on it.
    ASSERT_TRUE(PumpAll([&] { return tools[0] == 3 && tools[2] == 3; }));
    EXPECT_EQ(heard[0].size(), 1u);
    EXPECT_TRUE(App(0).runtime->GetLog().Contains("Dropped the call StartedDrawing"));
}

TEST_F(RoomNetworkTest, TheLowestRemainingActorBecomesMasterWhenTheMasterLeaves) {
    JoinThree();
    App(0).network->LeaveRoom();
    // "left left" is the recorder's own word followed by the reason, which is also "left". Actors
    // 2 and 3 remain, so both must name 2 as the new master.
    ASSERT_TRUE(PumpAll([&] {
        return App(0).recorder->Heard("left left") && App(1).recorder->Heard("master 2") &&
               App(2).recorder->Heard("master 2");
    }));
    EXPECT_TRUE(App(1).recorder->Heard("departed 1"));
    EXPECT_TRUE(App(2).recorder->Heard("departed 1"));
    EXPECT_FALSE(App(0).network->InRoom());
    EXPECT_TRUE(App(1).network->IsMasterClient());
    // Ownership of the scene's view moves along with the master role; the test does nothing to
    // hand it over.
    EXPECT_TRUE(App(1).view->IsMine());
    EXPECT_FALSE(App(2).network->IsMasterClient());
    EXPECT_EQ(App(2).network->PlayerList().size(), 2u);

    // A leave followed at once by a disconnect is told once, here, as a leave.
    App(1).network->Disconnect();
    // Checked without pumping, so the leave must be reported inside Disconnect.
    EXPECT_TRUE(App(1).recorder->Heard("left left"));
    ASSERT_TRUE(PumpAll([&] { return App(2).recorder->Heard("master 3"); }));
    EXPECT_TRUE(App(2).network->IsMasterClient());
}

TEST_F(RoomNetworkTest, InstantiatedObjectsReachEveryClientAndLateJoiners) {
    const auto voiceUser = [](engine::Scene& scene) -> engine::SceneObject& {
        return scene.CreateObject("VoiceUser");
    };
    auto countVoices = [](RoomApp& app) {
        return app.runtime->CurrentScene().FindAll("VoiceUser").size();
    };
    for (int account = 1; account <= 2; ++account) {
        RoomApp& app = AddApp(account);
        // The template has to be registered before joining, because objects that already exist in
        // the room are built from it as the app joins.
        app.network->RegisterTemplate("VoiceUser", voiceUser);
        JoinOrCreate(app);
    }
    engine::SceneObject* mine = App(0).network->Instantiate("VoiceUser", {0, 0, 0});
    ASSERT_NE(mine, nullptr);
    // The caller's own copy is in the scene as soon as Instantiate returns, before any pumping.
    EXPECT_EQ(countVoices(App(0)), 1u);
    ASSERT_TRUE(mine->GetComponent<fairo::RoomView>());
    EXPECT_TRUE(mine->GetComponent<fairo::RoomView>()->IsMine());
    ASSERT_NE(App(1).network->Instantiate("VoiceUser", {0, 0, 0}), nullptr);
    ASSERT_TRUE(PumpAll([&] { return countVoices(App(0)) == 2 && countVoices(App(1)) == 2; }));

    RoomApp& late = AddApp(3);
    late.network->RegisterTemplate("VoiceUser", voiceUser);
    JoinOrCreate(late);
    const auto copies = late.runtime->CurrentScene().FindAll("VoiceUser");
    // No pump follows the join, so both earlier objects must already be there when JoinOrCreate
    // returns.
    ASSERT_EQ(copies.size(), 2u);
    std::vector<int> owners;
    for (engine::SceneObject* copy : copies) {
        const auto* view = copy->GetComponent<fairo::RoomView>();
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->IsMine());
        EXPECT_NE(view->ObjectId(), 0);
        owners.push_back(view->OwnerActorNumber());
    }
    // The order in which the scene returns the copies is not what is tested, so the owners are
    // sorted before comparing.
    std::ranges::sort(owners);
    EXPECT_EQ(owners, (std::vector<int>{1, 2}));
    // The local copy got the number every other client knows it by.
    const int id = mine->GetComponent<fairo::RoomView>()->ObjectId();
    EXPECT_NE(id, 0);
    EXPECT_TRUE(std::ranges::any_of(copies, [id](engine::SceneObject* copy) {
        return copy->GetComponent<fairo::RoomView>()->ObjectId() == id;
    }));
}

TEST_F(RoomNetworkTest, ASecondConnectionOfTheSameAccountTakesTheSeatOver) {
    JoinThree();
    // This app never asks for a room. It hears "joined" because its account already has a seat,
    // which passes to the newer connection.
    RoomApp& again = AddApp(2);
    ASSERT_TRUE(PumpAll([&] {
        return again.recorder->Heard("joined") && App(1).recorder->Heard("disconnected taken over");
    }));
    // The seat keeps its number and the room still has three players, so the takeover adds nobody.
    EXPECT_EQ(again.network->LocalActorNumber(), 2);
    EXPECT_EQ(again.network->PlayerList().size(), 3u);
    EXPECT_TRUE(App(1).recorder->Heard("left taken over"));
    EXPECT_FALSE(App(1).network->InRoom());

    // The new connection plays on in the seat; the others noticed nothing.
    again.network->SetLocalPlayerProperties({{"PlayerTurns", 5}});
    ASSERT_TRUE(PumpAll([&] { return !App(0).recorder->playerChanges.empty(); }));
    EXPECT_EQ(App(0).recorder->playerChanges[0].actor, 2);
    // App 0 saw actor 2 arrive once, at the original join. App 2 joined after that and so never
    // saw it. App 1 is skipped because it is the connection that was replaced.
    for (int i : {0, 2}) {
        EXPECT_FALSE(App(i).recorder->Heard("departed 2"));
        EXPECT_EQ(std::ranges::count(App(i).recorder->lines, "arrived 2"), i == 0 ? 1 : 0);
    }
}

TEST_F(RoomNetworkTest, AnUnknownTokenGetsNoConnection) {
    RoomApp& app = AddApp(1);
    // Replaces the token that the sign-in stored, so the next Connect presents one the server does
    // not know.
    fairo::AccountStore(*app.runtime).SetString(fairo::FairoConstants::Token, "not-a-token");
    app.network->Connect(*app.controller);
    // AddApp has already left a "connected" line, so the refusal is the second line and the wait
    // asks for more than one.
    ASSERT_TRUE(PumpAll([&] { return app.recorder->lines.size() > 1; }));
    EXPECT_EQ(app.recorder->lines.back(),
              "disconnected The room service refused the connection (401)");
    EXPECT_FALSE(app.network->IsConnected());
}

}  // namespace
