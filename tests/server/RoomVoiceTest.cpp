// Voice in a room: binary frames reach the room's others with the speaker's actor number put
// in front by the server, are never kept for a player who resumes, and are measured against
// limits of their own, apart from the messages'.
#include <thread>

#include "RoomsFixture.h"

namespace fairo::server::test {
namespace {

using nlohmann::json;

class RoomVoiceTest : public RoomsFixture {
  protected:
    RoomVoiceTest() {
        // Few messages a second, so that voice counted against them would show at once.
        config.rooms.messagesPerSecond = 5;
        config.rooms.messageBurst = 5;
        config.rooms.voiceFramesPerSecond = 10;
        config.rooms.voiceFrameBurst = 20;
        config.rooms.errorLimit = 100;
    }

    static json Call(const std::string& method) {
        return {{"type", "rpc"}, {"method", method}, {"target", "others"}, {"args", json::array()}};
    }

    static void ExpectVoice(RoomTestClient& client, int from, const std::string& payload) {
        const json frame = client.Expect("voice");
        EXPECT_EQ(frame["from"], from);
        EXPECT_EQ(frame["payload"], payload);
    }
};

TEST_F(RoomVoiceTest, AFrameReachesEveryOtherPlayerWithItsSpeakersNumber) {
    auto room = SeatThree();
    // Whatever a speaker writes, the number in front is the server's.
    room[0]->SendRaw(std::string("\0\0\0\3a's words", 12), true);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        ExpectVoice(*room[i], 1, std::string("\0\0\0\3a's words", 12));
    }
    // Frames of different speakers have no order between them: one after the other.
    room[1]->SendRaw("b's words", true);
    ExpectVoice(*room[0], 2, "b's words");
    ExpectVoice(*room[2], 2, "b's words");
    // The speakers hear nothing of their own, and the numbered messages go on unbroken.
    room[0]->Send(Call("After"));
    EXPECT_EQ(room[1]->Expect("rpc")["method"], "After");
    EXPECT_EQ(room[2]->Expect("rpc")["method"], "After");
    EXPECT_TRUE(room[0]->Quiet(300ms));
    EXPECT_TRUE(room[1]->Quiet(0ms));
    for (const auto& client : room) {
        EXPECT_TRUE(client->Faults().empty());
    }
}

TEST_F(RoomVoiceTest, APlayerWhoResumesGetsTheMessagesOfTheGapButNoVoice) {
    auto room = SeatThree();
    room[1]->Cut();
    for (int i = 0; i < 5; ++i) {
        room[0]->SendRaw("frame " + std::to_string(i), true);
    }
    room[0]->Send(Call("DuringTheGap"));
    // Once the third player has it all, the server has relayed every frame of the gap.
    for (int i = 0; i < 5; ++i) {
        ExpectVoice(*room[2], 1, "frame " + std::to_string(i));
    }
    room[2]->Expect("rpc");
    room[1]->Reconnect();
    EXPECT_TRUE(room[1]->Hello("b")["resumed"].get<bool>());
    EXPECT_EQ(room[1]->Expect("rpc")["method"], "DuringTheGap");
    EXPECT_TRUE(room[1]->Quiet(300ms));
    EXPECT_TRUE(room[1]->Faults().empty());
}

TEST_F(RoomVoiceTest, VoiceHasItsOwnRateAndSizeApartFromTheMessages) {
    auto room = SeatThree();
    // Four times the message burst in voice frames: all relayed, nothing refused.
    for (int i = 0; i < 20; ++i) {
        room[0]->SendRaw("frame " + std::to_string(i), true);
    }
    for (int i = 0; i < 20; ++i) {
        ExpectVoice(*room[1], 1, "frame " + std::to_string(i));
    }
    room[0]->Send(Call("StillServed"));
    EXPECT_EQ(room[1]->Expect("rpc")["method"], "StillServed");
    EXPECT_TRUE(room[0]->Quiet(200ms));

    // Oversized, or past the voice burst, the speaker is refused; the others hear nothing of
    // it and go on.
    room[0]->SendRaw(std::string(config.rooms.voiceFrameLimit + 1, 'v'), true);
    const json tooBig = room[0]->Expect("error");
    EXPECT_EQ(tooBig["code"], "too_big");
    EXPECT_EQ(tooBig["message"],
              "a voice frame is 1 to " + std::to_string(config.rooms.voiceFrameLimit) + " bytes");
    for (int i = 0; i < 15; ++i) {
        room[0]->SendRaw("too many", true);
    }
    EXPECT_EQ(room[0]->WaitFor("error")["code"], "rate");
    room[2]->Send(Call("GoesOn"));
    EXPECT_EQ(room[1]->WaitFor("rpc")["method"], "GoesOn");
}

TEST_F(RoomVoiceTest, AReceiverThatFallsBehindMissesVoiceButKeepsItsConnection) {
    config.rooms.sendQueueBytes = 1024 * 1024;
    config.rooms.voiceFramesPerSecond = 2000;
    config.rooms.voiceFrameBurst = 2000;
    StopServer();
    StartServer();
    auto room = SeatThree();
    room[2]->StopReading();

    // Four times the send queue's bound in voice, far past any socket buffer, while C reads
    // nothing: were it queued as messages are, C would be cut.
    constexpr int kFrames = 3000;
    const std::string filler(1300, 'v');
    for (int i = 0; i < kFrames; ++i) {
        room[0]->SendRaw(std::to_string(i) + " " + filler, true);
        std::this_thread::sleep_for(1ms);
    }
    room[0]->Send(Call("After"));
    // B, reading, hears the frames in the order spoken (all of them, unless it fell behind too).
    int last = -1;
    for (json message = room[1]->Expect("voice"); message["type"] == "voice";
         message = room[1]->Next().value_or(json{})) {
        const int number = std::stoi(message["payload"].get<std::string>());
        EXPECT_GT(number, last);
        last = number;
    }
    EXPECT_EQ(last, kFrames - 1);
    EXPECT_TRUE(room[1]->Quiet(300ms));  // C's seat is still taken: no player_left
    for (const std::string& line : LogLines()) {
        EXPECT_FALSE(line.starts_with("rooms drop")) << line;
    }
}

}  // namespace
}  // namespace fairo::server::test
