// Connections that drop: the seat waits, the player resumes with nothing lost or doubled, or
// the seat lapses and the room hears the player leave; and a second connection of the same
// account takes the seat over.
#include <atomic>
#include <map>
#include <thread>

#include "RoomsFixture.h"

namespace fairo::server::test {
namespace {

using nlohmann::json;

class RoomResumeTest : public RoomsFixture {
  protected:
    static json Step(int index) {
        return {{"type", "rpc"},
                {"method", "Step"},
                {"target", "others"},
                {"args", {{{"t", "i"}, {"v", index}}}}};
    }

    // Reads `count` calls from each of `senders` and checks each sender's arrive once, in order.
    static void ExpectEveryStepOnce(RoomTestClient& client, const std::vector<int>& senders,
                                    int count) {
        std::map<int, int> next;
        for (int got = 0; got < count * static_cast<int>(senders.size()); ++got) {
            const auto message = client.Next();
            ASSERT_TRUE(message) << got << " calls arrived";
            ASSERT_EQ((*message)["type"], "rpc") << message->dump();
            const int from = (*message)["from"];
            ASSERT_EQ((*message)["args"][0]["v"], next[from]) << "from " << from;
            ++next[from];
        }
        EXPECT_TRUE(client.Faults().empty());
    }
};

TEST_F(RoomResumeTest, ACutConnectionResumesWithEveryMessageOnceBothWays) {
    auto clients = SeatThree();
    constexpr int kEach = 600;
    constexpr int kCutAt = 200;
    constexpr int kBackAt = 400;
    // A and C send throughout at about 600 a second; B is cut while all send.
    std::vector<std::thread> senders;
    for (std::size_t s : {0u, 2u}) {
        senders.emplace_back([&, s] {
            for (int i = 0; i < kEach; ++i) {
                clients[s]->Send(Step(i));
                std::this_thread::sleep_for(1600us);
            }
        });
    }
    RoomTestClient& bob = *clients[1];
    for (int i = 0; i < kEach; ++i) {
        if (i == kCutAt) {
            bob.Cut();
        }
        if (i == kBackAt) {
            const auto session = bob.Session();
            bob.Reconnect();
            const json welcome = bob.Hello("b");
            EXPECT_TRUE(welcome["resumed"].get<bool>());
            EXPECT_EQ(welcome["session"], session);
            EXPECT_EQ(welcome["actor"], 2);
        }
        // Sent while cut, it waits in the client and goes out on resuming.
        bob.Send(Step(i));
        std::this_thread::sleep_for(1600us);
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    ExpectEveryStepOnce(*clients[0], {2, 3}, kEach);
    ExpectEveryStepOnce(bob, {1, 3}, kEach);
    ExpectEveryStepOnce(*clients[2], {1, 2}, kEach);
    // Nobody heard anything of the drop.
    for (auto& client : clients) {
        EXPECT_TRUE(client->Quiet(300ms));
    }
}

TEST_F(RoomResumeTest, ASilentConnectionIsFoundAndItsLapsedSeatHandsTheMasterOn) {
    config.rooms.pingTimeout = 1s;
    config.rooms.seatTime = 1s;
    StopServer();
    StartServer();
    auto clients = SeatThree();
    RoomTestClient& ana = *clients[0];
    ana.StopReading();  // no more pongs: the server's pings find it dead
    clients[1]->Send(Step(0));
    EXPECT_EQ(clients[2]->Expect("rpc")["from"], 2);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(clients[i]->Expect("player_left")["actor"], 1);
        EXPECT_EQ(clients[i]->Expect("master")["actor"], 2);
    }
    const std::string who = " room=\"Room 1\" actor=1 account=";
    EXPECT_TRUE(Logged("rooms drop" + who));
    EXPECT_TRUE(Logged("rooms lapse" + who));

    // Too late: a new session outside the room.
    ana.Reconnect();
    const json welcome = ana.Hello("a");
    EXPECT_FALSE(welcome["resumed"].get<bool>());
    EXPECT_EQ(welcome["actor"], 0);
}

// Whether the server sees the cut before, during or after the traffic, what waits for the
// player passes the bound and the seat lapses.
TEST_F(RoomResumeTest, MoreThanTheReplayBoundLapsesTheSeat) {
    config.rooms.replayMessages = 50;
    StopServer();
    StartServer();
    auto clients = SeatThree();
    clients[0]->Cut();
    for (int i = 0; i < 60; ++i) {
        clients[1]->Send(Step(i));
    }
    EXPECT_EQ(clients[2]->WaitFor("player_left")["actor"], 1);
    clients[0]->Reconnect();
    EXPECT_FALSE(clients[0]->Hello("a")["resumed"].get<bool>());
}

TEST_F(RoomResumeTest, ASecondConnectionOfTheAccountTakesTheSeatOver) {
    const Player ana = NewPlayer("Ana");
    auto first = Seated(ana, "ana", true);
    auto bob = Seated(NewPlayer("Bob"), "bob", false);
    first->Expect("player_entered");

    auto second = Connect(ana);
    const json welcome = second->Hello("ana");
    EXPECT_FALSE(welcome["resumed"].get<bool>());
    EXPECT_EQ(welcome["actor"], 1);
    const json joined = second->Expect("joined");
    EXPECT_EQ(joined["actor"], 1);
    EXPECT_EQ(joined["master"], 1);
    EXPECT_EQ(joined["players"].size(), 2u);
    EXPECT_EQ(first->WaitClosed(), 4001);

    second->Send(Step(0));
    const json call = bob->Expect("rpc");  // nothing of the takeover before it
    EXPECT_EQ(call["from"], 1);
    bob->Send(Step(0));
    EXPECT_EQ(second->Expect("rpc")["from"], 2);
    EXPECT_TRUE(second->Faults().empty());
}

TEST_F(RoomResumeTest, AReceiverThatStopsReadingIsCutAndKeepsItsSeat) {
    config.rooms.sendQueueBytes = 1024 * 1024;
    config.rooms.replayBytes = 64 * 1024 * 1024;
    config.rooms.replayMessages = 100000;
    StopServer();
    StartServer();
    auto clients = SeatThree();
    RoomTestClient& cy = *clients[2];
    cy.StopReading();

    // A and B exchange far more than any socket buffers while C reads nothing.
    constexpr int kEach = 1000;
    const std::string filler(8 * 1024, 'x');
    std::vector<std::thread> senders;
    for (std::size_t s : {0u, 1u}) {
        senders.emplace_back([&, s] {
            for (int i = 0; i < kEach; ++i) {
                json call = Step(i);
                call["args"].push_back({{"t", "s"}, {"v", filler}});
                clients[s]->Send(call);
                std::this_thread::sleep_for(1600us);
            }
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    ExpectEveryStepOnce(*clients[0], {2}, kEach);
    ExpectEveryStepOnce(*clients[1], {1}, kEach);
    EXPECT_TRUE(clients[0]->Quiet(300ms));  // C's seat was kept: no player_left
    EXPECT_TRUE(Logged("rooms drop room=\"Room 1\" actor=3 "));

    // C comes back and gets everything it missed, once, in order.
    cy.Reconnect();
    EXPECT_TRUE(cy.Hello("c")["resumed"].get<bool>());
    ExpectEveryStepOnce(cy, {1, 2}, kEach);
}

}  // namespace
}  // namespace fairo::server::test
