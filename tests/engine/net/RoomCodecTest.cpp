/*
 * Pins down the JSON that room clients and servers exchange, in both directions. Encoded text is
 * parsed again before it is compared, so key order and spacing do not matter. A decoded message
 * carries its sequence number, an acknowledgement and a body, which holds a room event, a welcome,
 * or nothing for a type the client does not know. Text that breaks the format yields an empty
 * result, which is why the tests assert the result before they read from it.
 */
#include "engine/net/RoomCodec.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
namespace rq = engine::room_request;
namespace ev = engine::room_event;

TEST(RoomCodec, RequestsCarryTheirNumberAckAndTypedFields) {
    // In nlohmann's braces, a list whose elements are all pairs starting with a string becomes an
    // object, and other lists become arrays; `props` and `args` get their shapes that way. The
    // fractions used, such as 0.25 and 1.5, are exact in binary, so a float compares equal to the
    // double in the expected JSON.
    const struct {
        engine::RoomRequest request;
        json expected;
    } cases[] = {
        {rq::SetNick{"Ana"}, {{"type", "nick"}, {"nick", "Ana"}}},
        {rq::JoinRandom{10}, {{"type", "join_random"}, {"max_players", 10}}},
        {rq::Create{"Room 42", 10}, {{"type", "create"}, {"room", "Room 42"}, {"max_players", 10}}},
        {rq::Leave{}, {{"type", "leave"}}},
        {rq::SetRoomProps{{{"HasGameStarted", true}}},
         {{"type", "room_props"}, {"props", {{"HasGameStarted", true}}}}},
        {rq::SetPlayerProps{{{"PlayerTurns", 98}, {"IsPlayerDrawing", false}}},
         {{"type", "player_props"}, {"props", {{"PlayerTurns", 98}, {"IsPlayerDrawing", false}}}}},
        {rq::Call{"DrawingUpdateRPC",
                  engine::RoomCallTarget::Others,
                  {engine::Vec2{1.5f, -2.0f}, 2, 0.25f, std::string("a\"b")}},
         {{"type", "rpc"},
          {"method", "DrawingUpdateRPC"},
          {"target", "others"},
          {"args",
           {{{"t", "v2"}, {"v", {1.5, -2.0}}},
            {{"t", "i"}, {"v", 2}},
            {{"t", "f"}, {"v", 0.25}},
            {{"t", "s"}, {"v", "a\"b"}}}}}},
        {rq::Instantiate{"VoiceUser", {0, 0, 0}},
         {{"type", "instantiate"}, {"template", "VoiceUser"}, {"position", {0.0, 0.0, 0.0}}}},
    };
    for (const auto& c : cases) {
        // The numbering is the same for all cases and independent of the request type, so it is
        // added to a copy here and not repeated in the table.
        json expected = c.expected;
        expected["seq"] = 7;
        expected["ack"] = 3;
        EXPECT_EQ(json::parse(engine::EncodeRoomRequest(c.request, 7, 3)), expected)
            << expected.dump();
    }
}

TEST(RoomCodec, HelloAsksToResumeOnlyWithASession) {
    // With an empty session both `session` and `ack` are left out, even though an acknowledgement
    // of 0 was passed.
    EXPECT_EQ(json::parse(engine::EncodeRoomHello("Ana", "", 0)),
              json({{"type", "hello"}, {"v", 1}, {"nick", "Ana"}}));
    EXPECT_EQ(
        json::parse(engine::EncodeRoomHello("Ana", "s-1", 12)),
        json({{"type", "hello"}, {"v", 1}, {"nick", "Ana"}, {"session", "s-1"}, {"ack", 12}}));
    // A bare acknowledgement has no sequence number of its own.
    EXPECT_EQ(json::parse(engine::EncodeRoomAck(40)), json({{"type", "ack"}, {"ack", 40}}));
}

TEST(RoomCodec, ServerEventsDecodeWithTheirNumbering) {
    auto joined = engine::DecodeRoomServerMessage(R"({"type":"joined","seq":4,"ack":2,
        "room":{"name":"Room 7","max_players":10,"props":{"HasGameStarted":true}},
        "chat":"room:0123456789abcdef0123456789abcdef","actor":3,"master":1,
        "players":[{"actor":1,"nick":"A","props":{}},{"actor":3,"nick":"C","props":{"PlayerTurns":5}}],
        "objects":[{"id":9,"owner":1,"template":"VoiceUser","position":[0,0.5,0]}]})");
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->seq, 4u);
    EXPECT_EQ(joined->ack, 2u);
    // The body is a variant that holds the event variant, hence the two nested gets. A wrong
    // alternative throws, which fails the test.
    const auto& room = std::get<ev::Joined>(std::get<engine::RoomEvent>(joined->body));
    EXPECT_EQ(room.room.name, "Room 7");
    EXPECT_EQ(room.room.props.at("HasGameStarted"), engine::RoomProperty(true));
    EXPECT_EQ(room.chat, "room:0123456789abcdef0123456789abcdef");
    EXPECT_EQ(room.actor, 3);
    EXPECT_EQ(room.master, 1);
    ASSERT_EQ(room.players.size(), 2u);
    // Players keep the order of the message, so index 1 is actor 3.
    EXPECT_EQ(room.players[1].props.at("PlayerTurns"), engine::RoomProperty(5));
    ASSERT_EQ(room.objects.size(), 1u);
    EXPECT_EQ(room.objects[0].templateName, "VoiceUser");
    EXPECT_FLOAT_EQ(room.objects[0].position.y, 0.5f);

    auto call = engine::DecodeRoomServerMessage(
        R"({"type":"rpc","seq":5,"from":2,"method":"SetBrushSizeRPC","target":"others",
            "args":[{"t":"f","v":3},{"t":"v2","v":[1,2]},{"t":"i","v":-4},{"t":"s","v":"x"}]})");
    ASSERT_TRUE(call);
    const auto& rpc = std::get<ev::Call>(std::get<engine::RoomEvent>(call->body));
    EXPECT_EQ(rpc.from, 2);
    EXPECT_EQ(rpc.target, engine::RoomCallTarget::Others);
    ASSERT_EQ(rpc.args.size(), 4u);
    // The tag decides the type, not the way the number is written: a plain 3 tagged "f" arrives as
    // a float.
    EXPECT_FLOAT_EQ(std::get<float>(rpc.args[0]), 3.0f);
    EXPECT_FLOAT_EQ(std::get<engine::Vec2>(rpc.args[1]).y, 2.0f);
    EXPECT_EQ(std::get<int>(rpc.args[2]), -4);
    EXPECT_EQ(std::get<std::string>(rpc.args[3]), "x");

    auto welcome = engine::DecodeRoomServerMessage(
        R"({"type":"welcome","session":"s-9","resumed":true,"ack":17,"actor":2})");
    ASSERT_TRUE(welcome);
    // A welcome stands outside the numbering and reads as sequence 0, a value that a room event
    // may not carry.
    EXPECT_EQ(welcome->seq, 0u);
    const auto& w = std::get<engine::RoomWelcome>(welcome->body);
    EXPECT_EQ(w.session, "s-9");
    EXPECT_TRUE(w.resumed);
    // The acknowledgement of a welcome is read from the welcome itself, next to the session it
    // belongs to.
    EXPECT_EQ(w.ack, 17u);
    EXPECT_EQ(w.actor, 2);

    // A type this client does not know still takes its place in the numbering.
    auto unknown = engine::DecodeRoomServerMessage(R"({"type":"voice_level","seq":6})");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->seq, 6u);
    // The empty body lets the caller count the message and otherwise pass over it.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(unknown->body));
}

TEST(RoomCodec, MalformedServerMessagesAreRefused) {
    // Most entries are a valid message with one thing wrong: a missing, zero or negative number, a
    // wrong JSON type, an unknown target or argument tag, or a vector of the wrong length. The
    // actor 4294967296 is 2^32, which a plain cast to 32 bits would turn into 0, so the range has
    // to be checked before narrowing. An integer argument of 1.5 is refused, not rounded.
    for (
        const char* text : {
            "",
            "not json",
            "[1,2]",
            R"({"seq":1})",
            R"({"type":"player_left","actor":2})",
            R"({"type":"player_left","seq":0,"actor":2})",
            R"({"type":"player_left","seq":-1,"actor":2})",
            R"({"type":"player_left","seq":1,"actor":"2"})",
            R"({"type":"player_left","seq":1,"actor":4294967296})",
            R"({"type":"room_props","seq":1,"by":1,"props":{"k":"text"}})",
            R"({"type":"room_props","seq":1,"by":1,"props":[]})",
            R"({"type":"rpc","seq":1,"from":1,"method":"M","target":"some","args":[]})",
            R"({"type":"rpc","seq":1,"from":1,"method":"M","target":"all","args":[{"t":"i","v":1.5}]})",
            R"({"type":"rpc","seq":1,"from":1,"method":"M","target":"all","args":[{"t":"v2","v":[1,2,3]}]})",
            R"({"type":"rpc","seq":1,"from":1,"method":"M","target":"all","args":[{"t":"q","v":1}]})",
            R"({"type":"instantiated","seq":1,"object":{"id":1,"owner":1,"template":"T","position":[0,0]}})",
            R"({"type":"welcome","session":"s","resumed":"yes","actor":0})",
            R"({"type":"ack"})",
            R"({"type":"ack","ack":-3})",
        })
        EXPECT_FALSE(engine::DecodeRoomServerMessage(text)) << text;
}

}  // namespace
