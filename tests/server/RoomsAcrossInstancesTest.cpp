// Rooms across instances on one PostgreSQL and one Redis, as behind a load balancer: the first
// instance runs in the test, the others are the real fairo-server program (so that one can be
// killed), all with the same data directory and so the same certificate. A room lives on the
// instance that created it; players connected to any instance find it, hear its events in one
// order, keep their seat when their own instance dies, and see it end when its instance does.
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <thread>

#include "ChatTestClient.h"
#include "InstancesFixture.h"
#include "ServerProcess.h"
#include "redis/RedisConnection.h"
#include "support/FileText.h"

namespace fairo::server::test {

namespace {

using nlohmann::json;

class RoomsAcrossInstancesTest : public InstancesFixture {
  protected:
    // Another instance of the event, as its own process.
    std::unique_ptr<ServerProcess> StartInstance(const std::string& name) {
        return std::make_unique<ServerProcess>(
            std::vector<std::string>{"--data-dir", DataDir().string(), "--database",
                                     config.database, "--redis", redis.Url()},
            DataDir() / (name + ".log"));
    }

    std::unique_ptr<RoomTestClient> On(std::uint16_t port, const Player& player,
                                       const std::string& nick) {
        auto client = std::make_unique<RoomTestClient>(port, Certificate(), player.token);
        EXPECT_FALSE(client->Hello(nick).value("resumed", true));
        return client;
    }

    static json Create(RoomTestClient& client, const std::string& room) {
        client.Send({{"type", "create"}, {"room", room}, {"max_players", 10}});
        return client.Expect("joined");
    }

    static json JoinRandom(RoomTestClient& client) {
        client.Send({{"type", "join_random"}, {"max_players", 10}});
        return client.Expect("joined");
    }

    // Ana creates `room` on the first instance and Bea joins it through `port`.
    std::pair<std::unique_ptr<RoomTestClient>, std::unique_ptr<RoomTestClient>> MeetAcross(
        std::uint16_t port, const std::string& room) {
        auto ana = On(Port(), NewPlayer("Ana"), "ana");
        Create(*ana, room);
        auto bea = On(port, NewPlayer("Bea"), "bea");
        JoinRandom(*bea);
        ana->Expect("player_entered");
        return {std::move(ana), std::move(bea)};
    }

    // Polls join_random until it fails (the room is gone from the directory) or 20 s pass.
    static bool NoOpenRoomFor(RoomTestClient& client) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            client.Send({{"type", "join_random"}, {"max_players", 10}});
            const json answer = client.Next().value_or(json());
            if (answer.value("type", "") == "join_failed") {
                return true;
            }
            if (answer.value("type", "") == "joined") {
                client.Send({{"type", "leave"}});
                client.WaitFor("left");
            }
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }

    // Polls create until it succeeds (the name is free) or 20 s pass.
    static bool CreatedWithin(RoomTestClient& client, const std::string& room) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            client.Send({{"type", "create"}, {"room", room}, {"max_players", 10}});
            if (client.Next().value_or(json()).value("type", "") == "joined") {
                return true;
            }
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }

    // Waits (generously) until the log of the instance started as `name` holds `text`.
    bool InstanceLogged(const std::string& name, const std::string& text) const {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (fairo::testing::FileText(DataDir() / (name + ".log")).find(text) !=
                std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // Waits until no instance lists any room in Redis, or 20 s pass.
    bool DirectoryEmptied() {
        RedisConnection connection(RedisAddress::Parse(redis.Url()), false);
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (connection.Command({"KEYS", "fairo:rooms:*"}).elements.empty()) {
                return true;
            }
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }
};

std::vector<int> ActorsOf(const json& joined) {
    std::vector<int> actors;
    for (const json& player : joined["players"]) {
        actors.push_back(player["actor"]);
    }
    return actors;
}

TEST_F(RoomsAcrossInstancesTest, JoinRandomFindsAnotherInstancesRoomAndEveryoneHearsOneOrder) {
    auto second = StartInstance("second");
    auto third = StartInstance("third");
    auto ana = On(Port(), NewPlayer("Ana"), "ana");
    auto bea = On(second->Port(), NewPlayer("Bea"), "bea");
    auto cid = On(third->Port(), NewPlayer("Cid"), "cid");
    Create(*ana, "Fair 1");

    const json beaJoined = JoinRandom(*bea);
    EXPECT_EQ(beaJoined["room"]["name"], "Fair 1");
    EXPECT_EQ(beaJoined["actor"], 2);
    EXPECT_EQ(ActorsOf(beaJoined), (std::vector<int>{1, 2}));
    EXPECT_EQ(ana->Expect("player_entered")["player"]["nick"], "bea");
    const json cidJoined = JoinRandom(*cid);
    EXPECT_EQ(cidJoined["actor"], 3);
    EXPECT_EQ(cidJoined["chat"], beaJoined["chat"]);
    EXPECT_EQ(ana->Expect("player_entered")["player"]["actor"], 3);
    EXPECT_EQ(bea->Expect("player_entered")["player"]["actor"], 3);

    // Two senders on two instances at once: every player hears every change, the setter's own
    // included, in one order, and each sender's in the order sent.
    constexpr int kChanges = 150;
    std::thread anaSends([&] {
        for (int i = 1; i <= kChanges; ++i) {
            ana->Send({{"type", "room_props"}, {"props", {{"a", i}}}});
        }
    });
    for (int i = 1; i <= kChanges; ++i) {
        bea->Send({{"type", "room_props"}, {"props", {{"b", i}}}});
    }
    anaSends.join();
    std::vector<std::vector<std::pair<int, int>>> heard(3);
    RoomTestClient* clients[] = {ana.get(), bea.get(), cid.get()};
    for (int c = 0; c < 3; ++c) {
        std::map<int, int> last;
        for (int i = 0; i < 2 * kChanges; ++i) {
            const json change = clients[c]->Expect("room_props");
            const int by = change["by"];
            const int value = change["props"].begin().value();
            EXPECT_EQ(value, last[by] + 1) << "from actor " << by;
            last[by] = value;
            heard[c].emplace_back(by, value);
        }
    }
    EXPECT_EQ(heard[0], heard[1]);
    EXPECT_EQ(heard[0], heard[2]);

    // Calls and voice cross too, with the speaker's actor number.
    bea->Send({{"type", "rpc"},
               {"method", "Guess"},
               {"target", "others"},
               {"args", json::array({{{"t", "s"}, {"v", "horse"}}})}});
    for (auto* client : {ana.get(), cid.get()}) {
        const json call = client->Expect("rpc");
        EXPECT_EQ(call["from"], 2);
        EXPECT_EQ(call["args"][0]["v"], "horse");
    }
    cid->SendRaw("\x01\x02speech", true);
    for (auto* client : {ana.get(), bea.get()}) {
        const json voice = client->Expect("voice");
        EXPECT_EQ(voice["from"], 3);
        EXPECT_EQ(voice["payload"], "\x01\x02speech");
    }

    cid->Send({{"type", "leave"}});
    EXPECT_EQ(cid->Expect("left")["reason"], "left");
    EXPECT_EQ(ana->Expect("player_left")["actor"], 3);
    EXPECT_EQ(bea->Expect("player_left")["actor"], 3);
    for (auto* client : clients) {
        EXPECT_TRUE(client->Faults().empty());
    }
}

TEST_F(RoomsAcrossInstancesTest, ANameIsOneRoomOverAllInstances) {
    auto second = StartInstance("second");
    auto ana = On(Port(), NewPlayer("Ana"), "ana");
    auto bea = On(second->Port(), NewPlayer("Bea"), "bea");
    // Both at once: one instance gets the name.
    ana->Send({{"type", "create"}, {"room", "Only"}, {"max_players", 2}});
    bea->Send({{"type", "create"}, {"room", "Only"}, {"max_players", 2}});
    const json first = ana->Next().value_or(json());
    const json other = bea->Next().value_or(json());
    ASSERT_NE(first.value("type", ""), other.value("type", ""));
    auto& winner = first["type"] == "joined" ? ana : bea;
    auto& loser = first["type"] == "joined" ? bea : ana;
    const json refused = first["type"] == "joined" ? other : first;
    EXPECT_EQ(refused["type"], "join_failed");
    EXPECT_EQ(refused["reason"], "a room of that name exists");

    // The loser fills the room through the directory; a third finds it full.
    loser->Send({{"type", "join_random"}, {"max_players", 2}});
    EXPECT_EQ(loser->Expect("joined")["room"]["name"], "Only");
    winner->Expect("player_entered");
    auto cid = On(second->Port(), NewPlayer("Cid"), "cid");
    cid->Send({{"type", "join_random"}, {"max_players", 2}});
    EXPECT_EQ(cid->Expect("join_failed")["reason"], "no open room with space");

    // Once the room has ended, the name is free on any instance.
    winner->Send({{"type", "leave"}});
    winner->Expect("left");
    loser->Send({{"type", "leave"}});
    loser->WaitFor("left");
    EXPECT_EQ(Create(*cid, "Only")["actor"], 1);
}

TEST_F(RoomsAcrossInstancesTest, ARoomsChatChannelIsOpenToItsPlayersOnAnyInstance) {
    auto second = StartInstance("second");
    const Player bea = NewPlayer("Bea");
    const Player dan = NewPlayer("Dan");
    auto ana = On(Port(), NewPlayer("Ana"), "ana");
    const std::string chat = Create(*ana, "Talk")["chat"];
    auto beaRoom = On(second->Port(), bea, "bea");
    JoinRandom(*beaRoom);

    // Bea's room connection is on the second instance, her chat on the first.
    ChatTestClient beaChat(Port(), Certificate(), bea.token);
    EXPECT_EQ(beaChat.Subscribe(chat)["channel"], chat);
    ChatTestClient danChat(Port(), Certificate(), dan.token);
    danChat.Send({{"type", "subscribe"}, {"channel", chat}});
    EXPECT_EQ(danChat.Expect("error")["code"], "not_allowed");
}

TEST_F(RoomsAcrossInstancesTest, AfterLostBusMessagesPlayersGetTheirRoomAsItIsNow) {
    auto second = StartInstance("second");
    auto [ana, bea] = MeetAcross(second->Port(), "Patchy");

    // Redis drops every subscriber, as it drops one that falls behind: what is published until
    // they are back is lost.
    RedisConnection(RedisAddress::Parse(redis.Url()), false)
        .Command({"CLIENT", "KILL", "TYPE", "pubsub"});
    ana->Send({{"type", "room_props"}, {"props", {{"round", 2}}}});
    ana->Expect("room_props");

    // Bea gets the room again, and knows the change, from the change itself or from the room.
    bool resent = false;
    bool current = false;
    while (!resent || !current) {
        const auto message = bea->Next();
        if (!message) {
            break;
        }
        const std::string type = message->value("type", "");
        const json& props = type == "joined" ? (*message)["room"]["props"] : (*message)["props"];
        resent = resent || type == "joined";
        current = current || (props.is_object() && props.value("round", 0) == 2);
    }
    EXPECT_TRUE(resent);
    EXPECT_TRUE(current);

    bea->Send({{"type", "room_props"}, {"props", {{"round", 3}}}});
    EXPECT_EQ(ana->WaitFor("room_props")["props"]["round"], 3);
    EXPECT_TRUE(bea->Faults().empty());
}

TEST_F(RoomsAcrossInstancesTest, APlayerOfAKilledInstanceGetsItsSeatBackThroughAnother) {
    auto second = StartInstance("second");
    auto third = StartInstance("third");
    auto [ana, bea] = MeetAcross(second->Port(), "Match");
    bea->Send({{"type", "player_props"}, {"props", {{"score", 7}}}});
    bea->Expect("player_props");
    ana->Expect("player_props");

    const std::string session = bea->Session();
    second->Stop(SIGKILL);
    bea->WaitClosed();
    bea->ReconnectTo(third->Port());
    const json welcome = bea->Hello("bea");
    EXPECT_TRUE(welcome["resumed"]);
    EXPECT_EQ(welcome["actor"], 2);
    EXPECT_EQ(welcome["session"], session);
    const json again = bea->WaitFor("joined");
    EXPECT_EQ(again["actor"], 2);
    EXPECT_EQ(again["room"]["name"], "Match");
    EXPECT_EQ(again["players"][1]["props"]["score"], 7);

    // The seat works through the new instance; the room saw nothing of the move.
    bea->Send({{"type", "player_props"}, {"props", {{"score", 8}}}});
    EXPECT_EQ(ana->Expect("player_props")["props"]["score"], 8);
    EXPECT_EQ(bea->WaitFor("player_props")["props"]["score"], 8);
    EXPECT_TRUE(ana->Quiet(300ms));
    EXPECT_TRUE(bea->Faults().empty());
}

class RoomsAcrossInstancesShortSeatTest : public RoomsAcrossInstancesTest {
  protected:
    void SetUp() override {
        config.rooms.seatTime = 2s;
        RoomsAcrossInstancesTest::SetUp();
    }
};

TEST_F(RoomsAcrossInstancesShortSeatTest, APlayerWhoseInstanceDiedLeavesAfterTheSeatTime) {
    auto second = StartInstance("second");
    auto [ana, bea] = MeetAcross(second->Port(), "Waiting");
    second->Stop(SIGKILL);
    EXPECT_EQ(ana->WaitFor("player_left")["actor"], 2);
    EXPECT_TRUE(Logged("rooms lapse room=\"Waiting\" actor=2"));
}

TEST_F(RoomsAcrossInstancesTest, ADroppedPlayerComesBackThroughTheRoomsOwnInstance) {
    auto second = StartInstance("second");
    auto [ana, bea] = MeetAcross(second->Port(), "Home");

    const std::string session = bea->Session();
    bea->Cut();
    bea->ReconnectTo(Port());
    const json welcome = bea->Hello("bea");
    EXPECT_TRUE(welcome["resumed"]);
    EXPECT_EQ(welcome["session"], session);
    EXPECT_EQ(bea->WaitFor("joined")["actor"], 2);
    bea->Send({{"type", "rpc"}, {"method", "Wave"}, {"target", "others"}, {"args", json::array()}});
    EXPECT_EQ(ana->Expect("rpc")["from"], 2);
    EXPECT_TRUE(ana->Quiet(300ms));

    // The second instance let its session go without leaving the room.
    EXPECT_TRUE(InstanceLogged("second", "rooms moved"));

    // The seat is the owner's own player now: it leaves like one.
    bea->Send({{"type", "leave"}});
    EXPECT_EQ(bea->WaitFor("left")["reason"], "left");
    EXPECT_EQ(ana->Expect("player_left")["actor"], 2);
}

TEST_F(RoomsAcrossInstancesTest, KillingTheOwnerEndsItsRoomForEveryoneAndTheDirectoryForgetsIt) {
    auto owner = StartInstance("owner");
    auto third = StartInstance("third");
    auto ana = On(owner->Port(), NewPlayer("Ana"), "ana");
    Create(*ana, "Doomed");
    auto bea = On(Port(), NewPlayer("Bea"), "bea");
    auto cid = On(third->Port(), NewPlayer("Cid"), "cid");
    JoinRandom(*bea);
    JoinRandom(*cid);
    auto dan = On(third->Port(), NewPlayer("Dan"), "dan");
    Create(*dan, "Elsewhere");

    owner->Stop(SIGKILL);
    for (auto* client : {bea.get(), cid.get()}) {
        EXPECT_EQ(client->WaitFor("left")["reason"], "closed");
    }
    auto eve = On(Port(), NewPlayer("Eve"), "eve");
    EXPECT_EQ(JoinRandom(*eve)["room"]["name"], "Elsewhere");
    eve->Send({{"type", "leave"}});
    eve->WaitFor("left");
    dan->WaitFor("player_left");
    dan->Send({{"type", "leave"}});
    dan->WaitFor("left");
    EXPECT_TRUE(NoOpenRoomFor(*bea));
    EXPECT_TRUE(DirectoryEmptied());
    // Its name is free again.
    EXPECT_TRUE(CreatedWithin(*bea, "Doomed"));
}

TEST_F(RoomsAcrossInstancesTest, AGracefulStopEndsTheInstancesRoomsForEveryone) {
    auto owner = StartInstance("owner");
    auto ana = On(owner->Port(), NewPlayer("Ana"), "ana");
    Create(*ana, "Short");
    auto bea = On(Port(), NewPlayer("Bea"), "bea");
    JoinRandom(*bea);

    EXPECT_EQ(owner->Stop(SIGTERM), 0);
    EXPECT_EQ(bea->WaitFor("left")["reason"], "closed");
    // Gone from the directory at once, and its name free.
    bea->Send({{"type", "join_random"}, {"max_players", 10}});
    EXPECT_EQ(bea->Expect("join_failed")["reason"], "no open room with space");
    EXPECT_EQ(Create(*bea, "Short")["actor"], 1);
}

}  // namespace
}  // namespace fairo::server::test
