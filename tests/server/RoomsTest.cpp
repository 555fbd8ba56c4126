// Players meeting in rooms over the real server: seats and actor numbers, properties, calls in
// order, the master client and network objects.
#include <map>
#include <thread>

#include "RoomsFixture.h"

namespace fairo::server::test {
namespace {

using nlohmann::json;

class RoomsTest : public RoomsFixture {};

// Keeps the order of the server's list, so a comparison also checks the order of the players.
std::vector<int> ActorsOf(const json& joined) {
    std::vector<int> actors;
    for (const json& player : joined["players"]) {
        actors.push_back(player["actor"]);
    }
    return actors;
}

TEST_F(RoomsTest, JoinRandomSeatsPlayersInJoinOrder) {
    auto ana = Greeted(NewPlayer("Ana"), "ana");
    // No room exists yet, so a random join has nothing to pick and must fail rather than create
    // one.
    ana->Send({{"type", "join_random"}, {"max_players", 10}});
    const json failed = ana->Expect("join_failed");
    EXPECT_EQ(failed["op"], "join_random");
    // A missing reason reads as empty and fails too.
    EXPECT_FALSE(failed.value("reason", "").empty());

    // The failed join leaves the connection usable: the same client can go on to create a room.
    ana->Send({{"type", "create"}, {"room", "Room 7"}, {"max_players", 10}});
    const json anaJoined = ana->Expect("joined");
    EXPECT_EQ(anaJoined["room"]["name"], "Room 7");
    EXPECT_EQ(anaJoined["room"]["max_players"], 10);
    EXPECT_EQ(anaJoined["actor"], 1);
    EXPECT_EQ(anaJoined["master"], 1);

    json bobJoined;
    auto bob = Seated(NewPlayer("Bob"), "bob", false, &bobJoined);
    EXPECT_EQ(bobJoined["actor"], 2);
    EXPECT_EQ(bobJoined["master"], 1);
    // The newcomer's list includes itself, after the players who were there before it.
    EXPECT_EQ(ActorsOf(bobJoined), (std::vector<int>{1, 2}));
    EXPECT_EQ(bobJoined["players"][0]["nick"], "ana");
    const json entered = ana->Expect("player_entered");
    EXPECT_EQ(entered["player"]["actor"], 2);
    EXPECT_EQ(entered["player"]["nick"], "bob");

    json cyJoined;
    auto cy = Seated(NewPlayer("Cy"), "cy", false, &cyJoined);
    EXPECT_EQ(cyJoined["actor"], 3);
    EXPECT_EQ(ActorsOf(cyJoined), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ana->Expect("player_entered")["player"]["actor"], 3);
    EXPECT_EQ(bob->Expect("player_entered")["player"]["actor"], 3);

    // Content alone would not show a gap or a repeat in the server's numbering; the faults do.
    for (auto* client : {ana.get(), bob.get(), cy.get()}) {
        EXPECT_TRUE(client->Faults().empty());
    }
}

TEST_F(RoomsTest, JoinRandomPicksTheFullestRoomAndNamesAreUnique) {
    auto a = Greeted(NewPlayer("A"), "a");
    a->Send({{"type", "create"}, {"room", "Room 1"}, {"max_players", 10}});
    a->Expect("joined");
    auto b = Greeted(NewPlayer("B"), "b");
    b->Send({{"type", "create"}, {"room", "Room 1"}, {"max_players", 10}});
    const json taken = b->Expect("join_failed");
    EXPECT_EQ(taken["op"], "create");
    b->Send({{"type", "create"}, {"room", "Room 2"}, {"max_players", 10}});
    b->Expect("joined");
    auto c = Greeted(NewPlayer("C"), "c");
    // Creating under a taken name fails even though Room 2 has free seats; it does not turn into a
    // join.
    c->Send({{"type", "create"}, {"room", "Room 2"}, {"max_players", 10}});
    c->Expect("join_failed");
    c->Send({{"type", "join_random"}, {"max_players", 10}});
    EXPECT_EQ(c->Expect("joined")["room"]["name"], "Room 1");  // both had one: the first
    // Reads the arrival of c, so that the loop below starts with d for both clients.
    a->Expect("player_entered");
    // Room 1 now has two players, Room 2 one: the fuller one fills up first.
    auto d = Seated(NewPlayer("D"), "d", false);
    auto e = Seated(NewPlayer("E"), "e", false);
    for (auto* client : {a.get(), c.get()}) {
        EXPECT_EQ(client->WaitFor("player_entered")["player"]["nick"], "d");
        EXPECT_EQ(client->WaitFor("player_entered")["player"]["nick"], "e");
    }
    // b sits alone in Room 2 and would have heard of d or e had either been placed there.
    EXPECT_TRUE(b->Quiet(300ms));

    // A full room takes no one; a room of another maximum is not picked.
    auto f = Greeted(NewPlayer("F"), "f");
    // With a maximum of 2, g must land in Pair although Room 1 has more players. That fills Pair,
    // so h finds no room of that maximum.
    f->Send({{"type", "create"}, {"room", "Pair"}, {"max_players", 2}});
    f->Expect("joined");
    auto g = Greeted(NewPlayer("G"), "g");
    g->Send({{"type", "join_random"}, {"max_players", 2}});
    EXPECT_EQ(g->Expect("joined")["room"]["name"], "Pair");
    auto h = Greeted(NewPlayer("H"), "h");
    h->Send({{"type", "join_random"}, {"max_players", 2}});
    h->Expect("join_failed");
    h->Send({{"type", "join_random"}, {"max_players", 10}});
    // Room 1 holds a, c, d and e by now against b alone in Room 2, so h goes to the fuller one
    // again.
    EXPECT_EQ(h->Expect("joined")["room"]["name"], "Room 1");
    // Seated players join nothing else.
    h->Send({{"type", "join_random"}, {"max_players", 10}});
    // The same request succeeded a moment ago; being seated is what makes it fail now.
    EXPECT_EQ(h->Expect("join_failed")["reason"], "already in a room");
}

TEST_F(RoomsTest, PropertiesAreMergedAndReachEveryoneIncludingTheSetter) {
    auto ana = Seated(NewPlayer("Ana"), "ana", true);
    auto bob = Seated(NewPlayer("Bob"), "bob", false);
    ana->Expect("player_entered");

    ana->Send({{"type", "room_props"}, {"props", {{"started", true}, {"round", 1}}}});
    bob->Send({{"type", "room_props"}, {"props", {{"round", 2}}}});
    bob->Send({{"type", "player_props"}, {"props", {{"score", 40}, {"ready", false}}}});
    for (auto* client : {ana.get(), bob.get()}) {
        const json first = client->Expect("room_props");
        EXPECT_EQ(first["by"], 1);
        // Nested pairs with string keys make a JSON object, and objects compare without regard to
        // key order.
        EXPECT_EQ(first["props"], json({{"started", true}, {"round", 1}}));
        const json second = client->Expect("room_props");
        EXPECT_EQ(second["by"], 2);
        EXPECT_EQ(second["props"], json({{"round", 2}}));  // the changed keys only
        const json player = client->Expect("player_props");
        EXPECT_EQ(player["actor"], 2);
        EXPECT_EQ(player["props"], json({{"ready", false}, {"score", 40}}));
    }

    json joined;
    auto cy = Seated(NewPlayer("Cy"), "cy", false, &joined);
    // A newcomer gets the merged state: bob's round 2 replaced ana's 1, while `started` stayed
    // although bob's change did not name it.
    EXPECT_EQ(joined["room"]["props"], json({{"round", 2}, {"started", true}}));
    // Players are listed in join order, so index 1 is bob.
    EXPECT_EQ(joined["players"][1]["props"], json({{"ready", false}, {"score", 40}}));

    // A client sets only its own player: the message names no other.
    cy->Send({{"type", "player_props"}, {"actor", 1}, {"props", {{"score", 999}}}});
    for (auto* client : {ana.get(), bob.get(), cy.get()}) {
        // WaitFor rather than Expect, because ana and bob still have cy's arrival unread.
        EXPECT_EQ(client->WaitFor("player_props")["actor"], 3);
    }
}

TEST_F(RoomsTest, CallsCarryTypedArgumentsToTheOthers) {
    auto room = SeatThree();
    auto& ana = room[0];
    auto& bob = room[1];
    auto& cy = room[2];

    // Each argument is a type tag with a value. The list covers non-ASCII text, a negative number
    // and a nested array, and its fractions are exact in binary, so they can be compared for
    // equality.
    const json args = json::array({{{"t", "s"}, {"v", "grüße"}},
                                   {{"t", "i"}, {"v", -7}},
                                   {{"t", "f"}, {"v", 0.5}},
                                   {{"t", "v2"}, {"v", {1.5, -2.0}}},
                                   {{"t", "i"}, {"v", 2}}});
    // For the receivers both targets behave alike: bob and cy get each call once, with the target
    // as sent.
    for (const char* target : {"all", "others"}) {
        ana->Send({{"type", "rpc"}, {"method", "DrawStroke"}, {"target", target}, {"args", args}});
        for (auto* client : {bob.get(), cy.get()}) {
            const json call = client->Expect("rpc");
            EXPECT_EQ(call["from"], 1);
            EXPECT_EQ(call["method"], "DrawStroke");
            EXPECT_EQ(call["target"], target);
            EXPECT_EQ(call["args"], args);
        }
    }
    // The caller runs a target-all call itself: the server sends it nothing back.
    EXPECT_TRUE(ana->Quiet(300ms));
}

TEST_F(RoomsTest, EverySendersOrderHoldsAndAllSeeOneOrder) {
    auto clients = SeatThree();

    // Calls and property changes mixed, from all three at once, each at about 600 a second
    // (a burst of thousands in one go would rightly pass what a seat may keep unacknowledged).
    constexpr int kEach = 1500;
    std::vector<std::thread> senders;
    for (std::size_t s = 0; s < clients.size(); ++s) {
        // Each thread drives its own client, with `s` copied because the loop variable changes.
        // The clients' own threads go on reading and acknowledging meanwhile, so messages gather
        // in the inboxes until the checks below.
        senders.emplace_back([&, s] {
            for (int i = 0; i < kEach; ++i) {
                // The indices 0, 3, 6 up to 1497 become property changes: 500 of them per sender,
                // and 1000 calls.
                if (i % 3 == 0) {
                    clients[s]->Send({{"type", "player_props"}, {"props", {{"n", i}}}});
                } else {
                    // The arguments are an array of one tagged object, which is why the index is
                    // read back from args[0].
                    clients[s]->Send({{"type", "rpc"},
                                      {"method", "Step"},
                                      {"target", "others"},
                                      {"args", {{{"t", "i"}, {"v", i}}}}});
                }
                // 1.6 ms a step keeps a sender at or below 625 messages a second, so its 1500 take
                // at least 2.4 s.
                std::this_thread::sleep_for(1600us);
            }
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    std::vector<std::vector<std::pair<int, int>>> propsSeen(clients.size());
    for (std::size_t r = 0; r < clients.size(); ++r) {
        std::map<int, int> last;  // sender's actor to the last index seen from it
        // 1500 from each of the two others plus 500 own property changes make 3500. Own calls do
        // not count, because they go to the others.
        const int expected = kEach * 2 + kEach / 3;  // the others' everything, own props
        for (int got = 0; got < expected; ++got) {
            const auto message = clients[r]->Next();
            ASSERT_TRUE(message) << "receiver " << r << " got " << got << " of " << expected;
            const std::string type = (*message)["type"];
            ASSERT_TRUE(type == "rpc" || type == "player_props") << message->dump();
            // A call names its sender in `from`, a property change in `actor`; both are actor
            // numbers.
            const int from = type == "rpc" ? (*message)["from"] : (*message)["actor"];
            const int index = type == "rpc" ? (*message)["args"][0]["v"].get<int>()
                                            : (*message)["props"]["n"].get<int>();
            if (last.contains(from)) {
                // Strictly greater, so a repeat fails as well as a step back. Jumps are allowed: a
                // receiver's own indices arrive as 0, 3, 6.
                ASSERT_GT(index, last[from]) << "receiver " << r << " from " << from;
            }
            last[from] = index;
            if (type == "player_props") {
                // Calls are left out of this comparison because each receiver gets a different set
                // of them.
                propsSeen[r].emplace_back(from, index);
            }
        }
        EXPECT_TRUE(clients[r]->Faults().empty());
    }
    // Property changes go to everyone: all three saw them in the same order.
    EXPECT_EQ(propsSeen[0], propsSeen[1]);
    // Comparing the first with both others also settles the second against the third.
    EXPECT_EQ(propsSeen[0], propsSeen[2]);
}

TEST_F(RoomsTest, TheLowestActorBecomesMasterWhenTheMasterLeaves) {
    auto room = SeatThree();
    auto& ana = room[0];
    auto& bob = room[1];
    auto& cy = room[2];

    // Actor 1 is the master. Of the remaining 2 and 3, the lower number has to take over.
    ana->Send({{"type", "leave"}});
    EXPECT_EQ(ana->Expect("left")["reason"], "left");
    for (auto* client : {bob.get(), cy.get()}) {
        // The departure is expected before the new master, in that order, by both players who
        // stay.
        EXPECT_EQ(client->Expect("player_left")["actor"], 1);
        EXPECT_EQ(client->Expect("master")["actor"], 2);
    }
    // A player who is not the master leaves without a new master.
    cy->Send({{"type", "leave"}});
    cy->Expect("left");
    EXPECT_EQ(bob->Expect("player_left")["actor"], 3);
    // A needless master message would arrive here and fail the check.
    EXPECT_TRUE(bob->Quiet(300ms));
    // Actor numbers are not reused in the room.
    ana->Send({{"type", "join_random"}, {"max_players", 10}});
    const json back = ana->Expect("joined");
    // Numbers 1 and 3 are free by now, yet the next is 4. Bob kept the room alive, so its counter
    // and its master, 2, carry on.
    EXPECT_EQ(back["actor"], 4);
    EXPECT_EQ(back["master"], 2);
    // Outside a room there is nothing to leave.
    cy->Send({{"type", "leave"}});
    // Leaving a room does not end the connection: cy still gets answers, here an error.
    EXPECT_EQ(cy->Expect("error")["code"], "not_in_room");
}

TEST_F(RoomsTest, LateJoinersReceiveTheLiveObjects) {
    auto ana = Seated(NewPlayer("Ana"), "ana", true);
    auto bob = Seated(NewPlayer("Bob"), "bob", false);
    ana->Expect("player_entered");
    std::vector<json> objects;
    ana->Send({{"type", "instantiate"}, {"template", "VoiceUser"}, {"position", {0, 0, 0}}});
    // The creator gets the object back too, with the id the server gave it. Comparing whole
    // objects shows that both players hold the same one.
    objects.push_back(ana->Expect("instantiated")["object"]);
    EXPECT_EQ(bob->Expect("instantiated")["object"], objects[0]);
    bob->Send({{"type", "instantiate"}, {"template", "VoiceUser"}, {"position", {1, 2, 3}}});
    objects.push_back(bob->Expect("instantiated")["object"]);
    EXPECT_EQ(ana->Expect("instantiated")["object"], objects[1]);
    EXPECT_EQ(objects[0]["owner"], 1);
    EXPECT_EQ(objects[0]["template"], "VoiceUser");
    EXPECT_EQ(objects[1]["owner"], 2);
    // Sent as integers and compared with floating-point values; JSON numbers of the two kinds
    // compare by value.
    EXPECT_EQ(objects[1]["position"], json({1.0, 2.0, 3.0}));
    EXPECT_NE(objects[0]["id"], objects[1]["id"]);

    json joined;
    auto cy = Seated(NewPlayer("Cy"), "cy", false, &joined);
    // The newcomer's list holds both objects in the order they were created.
    EXPECT_EQ(joined["objects"], json(objects));

    // A player's objects go with it.
    bob->Send({{"type", "leave"}});
    // Both waits make sure the leave has taken effect before dee joins. They skip cy's arrival,
    // which bob and ana have not read.
    bob->WaitFor("left");
    ana->WaitFor("player_left");
    auto dee = Seated(NewPlayer("Dee"), "dee", false, &joined);
    // Bob's object is gone and ana's remains, although cy, who joined in between, had seen both.
    EXPECT_EQ(joined["objects"], json({objects[0]}));
}

TEST_F(RoomsTest, NickNamesReachTheRoom) {
    auto ana = Seated(NewPlayer("Ana"), "ana", true);
    auto bob = Seated(NewPlayer("Bob"), "bob", false);
    ana->Expect("player_entered");
    bob->Send({{"type", "nick"}, {"nick", "Bobby"}});
    // The change comes back to bob as well as reaching ana.
    for (auto* client : {ana.get(), bob.get()}) {
        const json nick = client->Expect("player_nick");
        EXPECT_EQ(nick["actor"], 2);
        EXPECT_EQ(nick["nick"], "Bobby");
    }
    json joined;
    auto cy = Seated(NewPlayer("Cy"), "cy", false, &joined);
    // The join list carries the current nick, not the one bob greeted with.
    EXPECT_EQ(joined["players"][1]["nick"], "Bobby");
}

TEST_F(RoomsTest, EachRoomEventIsLoggedWithoutTheToken) {
    const Player ana = NewPlayer("Ana");
    auto client = Seated(ana, "ana", true);
    client->Send({{"type", "leave"}});
    client->Expect("left");
    std::vector<std::string> rooms;
    // The upgrade's request line, then the join and the leave.
    for (const std::string& line : LogLines(3)) {
        // The token travelled in the upgrade's Authorization header, so the request line is
        // checked along with the room lines.
        EXPECT_EQ(line.find(ana.token), std::string::npos) << line;
        // Sorts out the request line, which is not a room event.
        if (line.starts_with("rooms ")) {
            rooms.push_back(line);
        }
    }
    const std::string who = " room=\"Room 1\" actor=1 account=" + std::to_string(ana.account);
    // Comparing the whole list requires exactly one join and one leave, in that order, with the
    // same room, actor and account.
    EXPECT_EQ(rooms, (std::vector<std::string>{"rooms join" + who, "rooms leave" + who}));
}

}  // namespace
}  // namespace fairo::server::test
