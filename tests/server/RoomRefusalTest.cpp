// What the rooms refuse: upgrades without a live sign-in, and clients that send what they must
// not. Each refusal is an error to that client alone; repeated abuse closes its connection,
// and the other players of its room go on as before.
#include "RawConnection.h"
#include "RoomsFixture.h"

namespace fairo::server::test {
namespace {

using nlohmann::json;

class RoomRefusalTest : public RoomsFixture {};

TEST_F(RoomRefusalTest, OnlyALiveSignInIsUpgraded) {
    const Player ana = NewPlayer("Ana");
    EXPECT_EQ(RoomTestClient::UpgradeStatus(Port(), Certificate(), "Bearer " + ana.token), 101);
    EXPECT_EQ(RoomTestClient::UpgradeStatus(Port(), Certificate(), ""), 401);
    // The token is a live one, but without the "Bearer " scheme before it the header is refused.
    EXPECT_EQ(RoomTestClient::UpgradeStatus(Port(), Certificate(), ana.token), 401);
    EXPECT_EQ(
        RoomTestClient::UpgradeStatus(Port(), Certificate(), "Bearer " + std::string(64, 'a')),
        401);
    // The same header that got 101 above must now get 401: the answer follows the state of the
    // sign-in, not the form of the token.
    Revoke(ana);
    EXPECT_EQ(RoomTestClient::UpgradeStatus(Port(), Certificate(), "Bearer " + ana.token), 401);
}

TEST_F(RoomRefusalTest, PlainWebSocketIsServedOnLoopbackOnly) {
    StopServer();
    config.insecureHttp = true;
    config.rooms.pingTimeout = 500ms;  // the raw connection answers no ping: closed soon
    StartServer();
    const Player ana = NewPlayer("Ana");
    RawConnection connection(Port());
    connection.Send(
        "GET /rooms HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\n"
        "Upgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
        "Authorization: Bearer " +
        ana.token + "\r\n\r\n");
    // ReadToEnd() returns when the server closes, so the short ping timeout above is what keeps
    // this step from lasting up to 30 s.
    EXPECT_EQ(StatusOf(connection.ReadToEnd()), 101);
    // The listener refuses plain HTTP (and so ws://) anywhere but on loopback.
    StopServer();
    // insecureHttp is still set from above, so the address is the one thing that differs from the
    // start that worked.
    config.listenAddress = "0.0.0.0";
    EXPECT_THROW(StartServer(), std::runtime_error);
}

TEST_F(RoomRefusalTest, AnythingBeforeHelloOrAnotherVersionIsRefusedAndClosed) {
    const Player ana = NewPlayer("Ana");
    // The first is a well-formed request sent too early, the second a hello whose version is 2
    // where the client's own Hello() sends 1. Each needs a fresh connection because the refusal
    // closes it, with 1008, the WebSocket code for a policy violation.
    for (const json& first : {json{{"type", "join_random"}, {"seq", 1}, {"max_players", 10}},
                              json{{"type", "hello"}, {"v", 2}, {"nick", "ana"}}}) {
        auto client = Connect(ana);
        client->SendRaw(first.dump());
        const json error = client->Expect("error");
        EXPECT_FALSE(error.contains("seq")) << "nothing is numbered before welcome";
        EXPECT_EQ(client->WaitClosed(), 1008);
    }
}

TEST_F(RoomRefusalTest, RepeatedBadMessagesGetErrorsThenAPolicyClose) {
    // One kind of abuse: `send` commits it once, given the client and the number of the attempt,
    // and `code` is the error expected each time.
    struct Case {
        const char* what;
        std::function<void(RoomTestClient&, int)> send;
        const char* code;
    };
    // 70 KiB is 71,680 characters: enough for "too_big", yet the connection survives it long
    // enough to be answered ten times. The 2 MiB frame of the last test is the one that closes at
    // once.
    const std::string big(70 * 1024, 'x');
    const Case cases[] = {
        {"malformed JSON", [](RoomTestClient& c, int) { c.SendRaw("{\"type\":\"rpc\","); },
         "bad_json"},
        {"oversized frame",
         [&](RoomTestClient& c, int) {
             c.SendRaw(json{{"type", "nick"}, {"nick", big}}.dump());
         },
         "too_big"},
        {"wrongly typed argument",
         [](RoomTestClient& c, int) {
             // The tag "i" announces an integer while the value is a string; the next case gives a
             // "v2" three numbers.
             c.Send({{"type", "rpc"},
                     {"method", "Guess"},
                     {"target", "all"},
                     {"args", {{{"t", "i"}, {"v", "seven"}}}}});
         },
         "bad_args"},
        {"vector of three",
         [](RoomTestClient& c, int) {
             c.Send({{"type", "rpc"},
                     {"method", "Move"},
                     {"target", "others"},
                     {"args", {{{"t", "v2"}, {"v", {1, 2, 3}}}}}});
         },
         "bad_args"},
        {"unknown type",
         [](RoomTestClient& c, int) {
             c.Send({{"type", "teleport"}});
         },
         "unknown_type"},
        {"float property",
         [](RoomTestClient& c, int) {
             c.Send({{"type", "player_props"}, {"props", {{"speed", 0.5}}}});
         },
         "bad_props"},
        {"long key",
         [](RoomTestClient& c, int) {
             c.Send({{"type", "room_props"}, {"props", {{std::string(65, 'k'), true}}}});
         },
         "bad_props"},
        {"oversized voice frame",
         [](RoomTestClient& c, int) { c.SendRaw(std::string(2000, 'v'), true); }, "too_big"},
    };
    const Player bob = NewPlayer("Bob");
    // The witness creates the room and so is actor 1, which the "by" check at the end of the loop
    // relies on. It stays seated through all the cases, while each case brings an abuser with an
    // account of its own.
    auto witness = Seated(bob, "bob", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto abuser = Seated(NewPlayer(c.what), "abuser", false);
        // Taken from the message instead of assumed, because a new abuser enters the same room in
        // each case.
        const int actor = witness->Expect("player_entered")["player"]["actor"];
        // All ten attempts must be answered with an error before the close is looked for, so a
        // server that closed sooner would fail here.
        for (int i = 0; i < 10; ++i) {
            c.send(*abuser, i);
            const json error = abuser->Expect("error");
            EXPECT_EQ(error["code"], c.code) << error.dump();
            EXPECT_FALSE(error.value("message", "").empty());
        }
        EXPECT_EQ(abuser->WaitClosed(), 1008);
        // The room only heard the abuser go, and goes on.
        EXPECT_EQ(witness->Expect("player_left")["actor"], actor);
        // A property that comes back to its sender shows the room still handles messages. The
        // reply is read here so that it is out of the way when the next case expects
        // "player_entered".
        witness->Send({{"type", "room_props"}, {"props", {{"still", true}}}});
        EXPECT_EQ(witness->Expect("room_props")["by"], 1);
    }
}

TEST_F(RoomRefusalTest, ARefusedMessageIsNamedAndChangesNothing) {
    auto ana = Seated(NewPlayer("Ana"), "ana", true);
    ana->Send({{"type", "rpc"}, {"method", "Guess"}, {"target", "nobody"}});
    const json error = ana->Expect("error");
    EXPECT_EQ(error["code"], "bad_args");
    // The hello carries no number, so the create was seq 1 and this rpc is seq 2.
    EXPECT_EQ(error["refused"], 2);  // the create was 1
    // Sixty-four properties fit; one more is refused whole.
    json props = json::object();
    for (int i = 0; i < 64; ++i) {
        props["k" + std::to_string(i)] = i;
    }
    // The keys k0 to k63 fill the room's properties exactly, with k0 holding 0.
    ana->Send({{"type", "room_props"}, {"props", props}});
    ana->Expect("room_props");
    // Changing k0 alone would keep the count at 64, but "extra" would be the 65th. The checks at
    // the end find 64 properties and k0 still 0, so the allowed half was not applied either.
    ana->Send({{"type", "room_props"}, {"props", {{"k0", 1}, {"extra", true}}}});
    EXPECT_EQ(ana->Expect("error")["code"], "bad_props");
    // Bob has said hello but sits in no room, so his otherwise valid call is refused. His join
    // then gives him the room's state as a newcomer sees it, independent of what Ana was told.
    auto bob = Greeted(NewPlayer("Bob"), "bob");
    bob->Send({{"type", "rpc"}, {"method", "Guess"}, {"target", "all"}});
    EXPECT_EQ(bob->Expect("error")["code"], "not_in_room");
    bob->Send({{"type", "join_random"}, {"max_players", 10}});
    const json joined = bob->Expect("joined");
    EXPECT_EQ(joined["room"]["props"].size(), 64u);
    EXPECT_EQ(joined["room"]["props"]["k0"], 0);
}

TEST_F(RoomRefusalTest, TheServerHoldsAtMostItsRooms) {
    // The settings must be in place before StartServer(); the server that was already running is
    // replaced.
    config.rooms.maxRooms = 2;
    StopServer();
    StartServer();
    auto a = Greeted(NewPlayer("A"), "a");
    auto b = Greeted(NewPlayer("B"), "b");
    auto c = Greeted(NewPlayer("C"), "c");
    a->Send({{"type", "create"}, {"room", "Room 1"}, {"max_players", 2}});
    a->Expect("joined");
    b->Send({{"type", "create"}, {"room", "Room 2"}, {"max_players", 2}});
    b->Expect("joined");
    c->Send({{"type", "create"}, {"room", "Room 3"}, {"max_players", 2}});
    // A full server answers a create with "join_failed", not "error", and the connection stays
    // usable: the same client succeeds below.
    EXPECT_EQ(c->Expect("join_failed")["op"], "create");
    // A room that empties makes space again.
    a->Send({{"type", "leave"}});
    a->Expect("left");
    // Both the place and the name "Room 1" are free again, and actor 1 shows that this is a new
    // room with its own numbering.
    c->Send({{"type", "create"}, {"room", "Room 1"}, {"max_players", 2}});
    EXPECT_EQ(c->Expect("joined")["actor"], 1);
}

TEST_F(RoomRefusalTest, AFloodIsRefusedAndClosedWhileTheRoomGoesOn) {
    config.rooms.messagesPerSecond = 50;
    config.rooms.messageBurst = 100;
    StopServer();
    StartServer();
    auto witness = Seated(NewPlayer("Bob"), "bob", true);
    auto flooder = Seated(NewPlayer("Flo"), "flo", false);
    witness->Expect("player_entered");
    // 400 calls go out without waiting for answers. To stay within a burst of 100 and 50 a second
    // the loop would have to last six seconds (100 + 6 * 50 = 400). Once the server has closed,
    // the client drops further frames, so the loop can run to its end.
    for (int i = 0; i < 400; ++i) {
        flooder->Send({{"type", "rpc"}, {"method", "Spam"}, {"target", "others"}});
    }
    EXPECT_EQ(flooder->WaitFor("error")["code"], "rate");
    // WaitFor() is used around here because an unknown number of other messages, such as the calls
    // that got through, may come first.
    EXPECT_EQ(flooder->WaitClosed(), 1008);
    // What got through the burst reached the witness, then the flooder left.
    const json left = witness->WaitFor("player_left");
    EXPECT_EQ(left["actor"], 2);
    // A gap or a repeat in the witness's numbering would have been noted as a fault, so the flood
    // cost it no message.
    EXPECT_TRUE(witness->Faults().empty());
}

TEST_F(RoomRefusalTest, AFramePastTheHardLimitClosesAtOnce) {
    auto witness = Seated(NewPlayer("Bob"), "bob", true);
    auto abuser = Seated(NewPlayer("Abe"), "abe", false);
    witness->Expect("player_entered");
    // Valid or not, the content does not matter here: a single frame of 2 MiB is enough to lose
    // the connection and the seat.
    abuser->SendRaw(std::string(2 * 1024 * 1024, ' '));
    EXPECT_EQ(witness->Expect("player_left")["actor"], 2);
    // The client is still writing the frame the server no longer reads; it only learns of the
    // close once it reads again, so the test does not wait for it.
}

}  // namespace
}  // namespace fairo::server::test
