// The chat panel against the real fairo-server: a room's channel with its history, the rate a
// player may talk at, who a line is from, what a restart keeps, and a panel given no channel.
// Each app carries a ChatManager with its lines as the match scene has them; the full scene's
// chat input is in the match tests below.
#include "scribble/ChatManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "RoomFixture.h"
#include "account/AccountStore.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiRect.h"
#include "scribble/ScribbleConstants.h"

namespace fairo::testing {

namespace {

using namespace std::chrono_literals;

class ChatTest : public RoomFixture {
  protected:
    // A chat panel on the app's controller: lines under "ChatPanel", and a chat input.
    static ChatManager& AddChat(RoomApp& app) {
        engine::Scene& scene = app.runtime->CurrentScene();
        engine::SceneObject& lines = scene.CreateObject("ChatPanel", app.controller);
        lines.AddComponent<engine::UiRect>();
        auto& chat = app.controller->AddComponent<ChatManager>();
        chat.messageTemplate = [](engine::Scene& s) -> engine::SceneObject& {
            engine::SceneObject& line = s.CreateObject("ChatLine");
            line.AddComponent<engine::Label>();
            return line;
        };
        chat.MessageContainer = lines.Handle();
        chat.inputField = engine::WeakRef(
            scene.CreateObject("ChatInput", app.controller).AddComponent<engine::TextField>());
        return chat;
    }

    static std::vector<std::string> Lines(const RoomApp& app) {
        std::vector<std::string> lines;
        const auto panels = app.runtime->CurrentScene().FindAll("ChatPanel", true);
        for (const engine::SceneObject* line : panels.front()->Children())
            lines.push_back(line->GetComponent<engine::Label>()->text);
        return lines;
    }

    static std::size_t Errors(const RoomApp& app) {
        const auto& log = app.runtime->GetLog().Captured();
        return static_cast<std::size_t>(std::ranges::count_if(log, [](const std::string& line) {
            return line.starts_with("OnErrorInfo for channel ");
        }));
    }

    // The app joins the room and its panel follows the room's channel.
    ChatManager& JoinWithChat(RoomApp& app) {
        JoinOrCreate(app);
        ChatManager& chat = AddChat(app);
        chat.ConnectChat(app.network->ChatChannel());
        EXPECT_TRUE(PumpAll([&] { return chat.ChatConnected(); }));
        return chat;
    }

    // Steps every app for this long in real time: the server's rate window is real time.
    void PumpFor(std::chrono::milliseconds wait) {
        const auto end = std::chrono::steady_clock::now() + wait;
        PumpAll([&] { return std::chrono::steady_clock::now() >= end; });
    }
};

// The history test also shows that a line is from the account, not from what the client calls
// itself: the first app takes the second's name as its nick and player name.
TEST_F(ChatTest, ANewSubscriberReadsTheLastTenLinesInOrderEachFromItsAccount) {
    RoomApp& a = AddApp(1);
    RoomApp& b = AddApp(2);
    AccountStore(*a.runtime).SetString(ScribbleConstants::PLAYER_NAME, "Second Visitor");
    a.network->SetNickName("Second Visitor");
    ChatManager& chatA = JoinWithChat(a);
    ChatManager& chatB = JoinWithChat(b);
    ASSERT_TRUE(a.network->ChatChannel().starts_with("room:"));
    ASSERT_EQ(a.network->ChatChannel(), b.network->ChatChannel());

    std::vector<std::string> said;
    for (int i = 1; i <= 15; ++i) {
        // Five lines a player in three seconds: the second ten wait for the window to pass.
        if (i == 11)
            PumpFor(3200ms);
        const bool first = i % 2 == 1;
        (first ? chatA : chatB).SendChatMessage("line " + std::to_string(i));
        said.push_back((first ? "Demo Visitor: line " : "Second Visitor: line ") +
                       std::to_string(i));
        // Each line waits for the one before, so that the order is the test's.
        ASSERT_TRUE(PumpAll([&] { return Lines(a).size() == said.size() && Lines(b) == said; }))
            << ::testing::PrintToString(Lines(b));
    }
    EXPECT_EQ(Lines(a), said);

    RoomApp& c = AddApp(3);
    JoinWithChat(c);
    ASSERT_TRUE(PumpAll([&] { return Lines(c).size() >= 10; }));
    PumpFor(300ms);
    EXPECT_EQ(Lines(c), std::vector(said.begin() + 5, said.end()));
    EXPECT_EQ(Errors(a) + Errors(b) + Errors(c), 0u);
}

// An own line shows only when the server sends it back: the lines it refuses never show.
TEST_F(ChatTest, AFloodIsRefusedToItsSenderAloneAndOthersKeepTalking) {
    RoomApp& a = AddApp(1);
    RoomApp& b = AddApp(2);
    ChatManager& chatA = JoinWithChat(a);
    ChatManager& chatB = JoinWithChat(b);

    for (int i = 1; i <= 8; ++i) chatA.SendChatMessage("flood " + std::to_string(i));
    ASSERT_TRUE(PumpAll([&] { return Errors(a) == 3; })) << ::testing::PrintToString(Lines(a));
    EXPECT_TRUE(a.runtime->GetLog().Contains("OnErrorInfo for channel " + a.network->ChatChannel() +
                                             ". Error: rate Data: "));
    chatB.SendChatMessage("still here");
    ASSERT_TRUE(PumpAll([&] { return Lines(a).size() == 6 && Lines(b).size() == 6; }));
    const std::vector<std::string> heard{"Demo Visitor: flood 1", "Demo Visitor: flood 2",
                                         "Demo Visitor: flood 3", "Demo Visitor: flood 4",
                                         "Demo Visitor: flood 5", "Second Visitor: still here"};
    EXPECT_EQ(Lines(a), heard);
    EXPECT_EQ(Lines(b), heard);
    EXPECT_EQ(Errors(b), 0u);
}

TEST_F(ChatTest, AChannelsHistorySurvivesARestartOfTheServer) {
    RoomApp& a = AddApp(1);
    ChatManager& chat = AddChat(a);
    chat.ConnectChat("fair-square");
    ASSERT_TRUE(PumpAll([&] { return chat.ChatConnected(); }));
    for (const char* text : {"one", "two", "three"}) chat.SendChatMessage(text);
    ASSERT_TRUE(PumpAll([&] { return Lines(a).size() == 3; }));

    RestartServer();
    RoomApp& b = AddApp(2);
    AddChat(b).ConnectChat("fair-square");
    ASSERT_TRUE(PumpAll([&] { return Lines(b).size() == 3; }));
    EXPECT_EQ(Lines(b), (std::vector<std::string>{"Demo Visitor: one", "Demo Visitor: two",
                                                  "Demo Visitor: three"}));
}

TEST_F(ChatTest, WithNoChannelThePanelConnectsButFollowsNothing) {
    RoomApp& a = AddApp(1);
    RoomApp& b = AddApp(2);
    JoinOrCreate(a);
    ChatManager& silent = AddChat(a);
    silent.ConnectChat("");
    ASSERT_TRUE(PumpAll([&] { return silent.ChatConnected(); }));
    ChatManager& talker = JoinWithChat(b);
    talker.SendChatMessage("anyone?");
    ASSERT_TRUE(PumpAll([&] { return Lines(b).size() == 1; }));
    PumpFor(300ms);
    EXPECT_TRUE(Lines(a).empty());
    EXPECT_FALSE(a.runtime->GetLog().Contains("Chat subscribed"));
    // A line typed with no channel is not sent and stays in the input.
    a.runtime->CurrentScene().Find("ChatInput")->GetComponent<engine::TextField>()->SetText("hi");
    silent.SendChatMessage("hi");
    EXPECT_EQ(silent.inputField.Get()->Text(), "hi");
}

// The Scribble scene itself: the match follows its room's channel, and its chat input sends.
class MatchChatTest : public MatchFixture {
  protected:
    static engine::TextField& ChatInput(MatchApp& app) {
        return *app.runtime->CurrentScene().Find("ChatInput")->GetComponent<engine::TextField>();
    }
    static std::size_t Count(const MatchApp& app, const std::string& line) {
        return static_cast<std::size_t>(std::ranges::count(app.ChatLines(), line));
    }
};

TEST_F(MatchChatTest, TheChatInputTalksInTheRoomsChannelOnlyWhileInTheRoom) {
    MatchApp& a = Join(1);
    MatchApp& b = Join(2);
    // Both wait for a third player, each with the two joins in its panel.
    ASSERT_TRUE(PumpAll([&] { return a.ChatLines().size() == 2 && b.ChatLines().size() == 2; }));

    // Enter on an empty input sends nothing and leaves the input as it is.
    ChatInput(a).Submit();
    EXPECT_EQ(ChatInput(a).Text(), "");
    ChatInput(a).SetText("hello there");
    ChatInput(a).Submit();
    EXPECT_EQ(ChatInput(a).Text(), "");
    // Not shown before the server sends it back.
    EXPECT_EQ(Count(a, "Demo Visitor: hello there"), 0u);
    ASSERT_TRUE(PumpAll([&] { return b.ChatLines().size() == 3; }));
    EXPECT_EQ(b.ChatLines().back(), "Demo Visitor: hello there");

    ChatInput(b).SetText("hi back");
    ASSERT_TRUE(b.Click("SendChat"));
    ASSERT_TRUE(PumpAll([&] { return a.ChatLines().size() == 4; }));
    EXPECT_EQ(a.ChatLines()[2], "Demo Visitor: hello there");
    EXPECT_EQ(a.ChatLines()[3], "Second Visitor: hi back");
    RunAll(0.3f);
    EXPECT_EQ(Count(a, "Demo Visitor: hello there"), 1u);
    EXPECT_FALSE(a.runtime->GetLog().Contains("OnErrorInfo"));

    // Leaving the match leaves the channel: the others hear the player go offline.
    a.Match()->OnClickBackButton();
    EXPECT_TRUE(PumpAll([&] { return b.runtime->GetLog().Contains(": Demo Visitor is offline"); }));
}

}  // namespace

}  // namespace fairo::testing
