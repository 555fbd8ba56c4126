// Two instances on one PostgreSQL and one Redis, as behind a load balancer: a channel's lines
// and statuses reach its subscribers whichever instance each is connected to, each line once,
// and a subscriber's history holds the lines said through the other instance.
#include <gtest/gtest.h>

#include "ChatTestClient.h"
#include "InstancesFixture.h"

namespace fairo::server::test {

namespace {

using nlohmann::json;

class ChatAcrossInstancesTest : public InstancesFixture {
  protected:
    void SetUp() override {
        InstancesFixture::SetUp();
        // The same data directory, so the same certificate and keys.
        other = std::make_unique<EventServer>(config);
    }
    void TearDown() override { other.reset(); }

    std::unique_ptr<ChatTestClient> OnFirst(const Player& player) {
        return std::make_unique<ChatTestClient>(Port(), Certificate(), player.token);
    }
    std::unique_ptr<ChatTestClient> OnOther(const Player& player) {
        return std::make_unique<ChatTestClient>(other->Port(), Certificate(), player.token);
    }

    std::unique_ptr<EventServer> other;
};

TEST_F(ChatAcrossInstancesTest, LinesAndStatusesReachTheOtherInstanceOnce) {
    auto a = OnFirst(NewPlayer("Ana"));
    auto b = OnOther(NewPlayer("Bea"));
    a->Subscribe("lobby");
    b->Subscribe("lobby");

    a->Publish("lobby", "hello from one");
    EXPECT_EQ(a->Expect("message")["text"], "hello from one");
    const json there = b->Expect("message");
    EXPECT_EQ(there["text"], "hello from one");
    EXPECT_EQ(there["from"], "Ana");

    b->Publish("lobby", "hello from two");
    EXPECT_EQ(b->Expect("message")["text"], "hello from two");
    EXPECT_EQ(a->Expect("message")["text"], "hello from two");

    b->Send({{"type", "status"}, {"status", "away"}});
    const json status = a->Expect("status");
    EXPECT_EQ(status["from"], "Bea");
    EXPECT_EQ(status["status"], "away");
    EXPECT_EQ(b->Expect("status")["status"], "away");
    EXPECT_TRUE(a->Quiet(300ms));
    EXPECT_TRUE(b->Quiet(0ms)) << "nothing came twice";
}

TEST_F(ChatAcrossInstancesTest, HistoryHoldsTheOtherInstancesLinesAndNothingTwice) {
    auto a = OnFirst(NewPlayer("Ana"));
    a->Subscribe("lobby");
    for (int i = 1; i <= 3; ++i) {
        a->Publish("lobby", "line " + std::to_string(i));
        a->Expect("message");
    }
    auto late = OnOther(NewPlayer("Cid"));
    const json subscribed = late->Subscribe("lobby");
    ASSERT_EQ(subscribed["history"].size(), 3u);
    EXPECT_EQ(subscribed["history"][2]["text"], "line 3");
    a->Publish("lobby", "line 4");
    EXPECT_EQ(late->Expect("message")["text"], "line 4");
    EXPECT_TRUE(late->Quiet(300ms));
}

TEST_F(ChatAcrossInstancesTest, APlayersLinesThroughBothInstancesMeetOneLimit) {
    const Player ana = NewPlayer("Ana");
    auto one = OnFirst(ana);
    auto two = OnOther(ana);
    one->Subscribe("lobby");
    two->Subscribe("lobby");
    for (int i = 0; i < 4; ++i) {
        one->Publish("lobby", "one " + std::to_string(i));
        two->Publish("lobby", "two " + std::to_string(i));
    }
    // Each connection hears every line that was taken, and its own refusals.
    int refused = 0;
    int heard = 0;
    for (ChatTestClient* client : {one.get(), two.get()}) {
        while (const auto message = client->Next(500ms)) {
            if (message->value("type", "") == "error") {
                EXPECT_EQ(message->value("code", ""), "rate") << message->dump();
                ++refused;
            } else if (message->value("type", "") == "message") {
                ++heard;
            }
        }
    }
    const int allowed = config.chat.linesPerWindow;
    EXPECT_EQ(refused, 8 - allowed);
    EXPECT_EQ(heard, 2 * allowed);
}

}  // namespace
}  // namespace fairo::server::test
