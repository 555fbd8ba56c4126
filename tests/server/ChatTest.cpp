// The chat at /chat against a real server over TLS: history, own lines, who a line is from,
// rooms' private channels, limits, and lines kept across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatTestClient.h"
#include "RoomsFixture.h"
#include "db/SqliteDatabase.h"
#include "store/DataDirectory.h"

namespace fairo::server::test {

namespace {

using nlohmann::json;

class ChatTest : public RoomsFixture {
  protected:
    // Each call opens a connection of its own with the player's token. The caller owns it, and
    // destroying the client ends the connection.
    std::unique_ptr<ChatTestClient> Chat(const Player& player) {
        return std::make_unique<ChatTestClient>(Port(), Certificate(), player.token);
    }

    // Publishes and waits until the line comes back to its sender, past others' lines.
    static json Said(ChatTestClient& client, const std::string& channel, const std::string& text) {
        client.Publish(channel, text);
        // Frames read on the way to the match are dropped, so a later Expect on this client won't
        // see them. Text and account must both match, or another player's identical line would
        // pass for the sender's own.
        while (const auto message = client.Next()) {
            if (message->value("type", "") == "message" && (*message)["text"] == text &&
                (*message)["account"] == client.Welcome()["account"]) {
                return *message;
            }
        }
        // Reached when Next has nothing more to give. The failure is recorded but the test runs on
        // with an empty object; the text is cut because some tests send lines of 1000 bytes.
        ADD_FAILURE() << "the line did not come back: " << text.substr(0, 40);
        return json::object();
    }

    static std::vector<std::string> Texts(const json& lines) {
        std::vector<std::string> texts;
        for (const json& line : lines) {
            texts.push_back(line["text"]);
        }
        return texts;
    }
};

TEST_F(ChatTest, ANewSubscriberGetsTheLastTenLinesInOrder) {
    const std::vector<Player> players = {NewPlayer("Ana"), NewPlayer("Bea"), NewPlayer("Cid")};
    std::vector<std::unique_ptr<ChatTestClient>> talkers;
    for (const Player& player : players) {
        talkers.push_back(Chat(player));
        talkers.back()->Subscribe("lobby");
    }
    // Fifteen lines taking turns, five each, so no one passes the rate.
    std::vector<std::string> sent;
    for (int i = 1; i <= 15; ++i) {
        sent.push_back("line " + std::to_string(i));
        Said(*talkers[static_cast<std::size_t>(i % 3)], "lobby", sent.back());
    }

    auto late = Chat(NewPlayer("Dan"));
    const json subscribed = late->Subscribe("lobby");
    EXPECT_EQ(subscribed["channel"], "lobby");
    EXPECT_EQ(Texts(subscribed["history"]), std::vector<std::string>(sent.begin() + 5, sent.end()));
    // Line 6 was the first player's.
    EXPECT_EQ(subscribed["history"][0]["from"], "Ana");
    EXPECT_EQ(subscribed["history"][0]["account"], players[0].account);

    late->Send({{"type", "subscribe"}, {"channel", "other"}, {"history", 0}});
    EXPECT_TRUE(late->Expect("subscribed")["history"].empty());
}

TEST_F(ChatTest, AnOwnLineComesBackAndReachesEverySubscriberOnce) {
    const Player ana = NewPlayer("Ana");
    auto a = Chat(ana);
    auto b = Chat(NewPlayer("Bea"));
    auto outsider = Chat(NewPlayer("Cid"));
    EXPECT_EQ(a->Welcome()["name"], "Ana");
    a->Subscribe("lobby");
    b->Subscribe("lobby");
    outsider->Subscribe("elsewhere");

    const json own = Said(*a, "lobby", "hello, fair");
    EXPECT_EQ(own["channel"], "lobby");
    EXPECT_EQ(own["text"], "hello, fair");
    EXPECT_EQ(own["from"], "Ana");
    EXPECT_EQ(own["account"], ana.account);
    // Compares the whole object, so sender and subscriber must get the same line in every field,
    // including those not checked above.
    EXPECT_EQ(b->Expect("message"), own);
    // The 300 ms give a second copy time to arrive. They have passed for the outsider too, so its
    // check needs no wait of its own.
    EXPECT_TRUE(a->Quiet(300ms));
    EXPECT_TRUE(outsider->Quiet(0ms));
}

TEST_F(ChatTest, TheSenderIsTheTokensAccountWhateverTheClientClaims) {
    const Player ana = NewPlayer("Ana");
    const Player bea = NewPlayer("Bea");
    auto a = Chat(ana);
    auto b = Chat(bea);
    a->Subscribe("lobby");
    b->Subscribe("lobby");

    // The last three fields claim to be Bea over Ana's connection. The line must still carry the
    // account behind the token, both live and in the history that the late subscriber reads.
    a->Send({{"type", "publish"},
             {"channel", "lobby"},
             {"text", "I am Bea"},
             {"from", "Bea"},
             {"account", bea.account},
             {"name", "Bea"}});
    for (ChatTestClient* client : {a.get(), b.get()}) {
        const json line = client->Expect("message");
        EXPECT_EQ(line["from"], "Ana");
        EXPECT_EQ(line["account"], ana.account);
    }
    auto late = Chat(NewPlayer("Cid"));
    EXPECT_EQ(late->Subscribe("lobby")["history"][0]["from"], "Ana");
}

TEST_F(ChatTest, AFloodIsRefusedForItsSenderOnly) {
    auto flooder = Chat(NewPlayer("Ana"));
    auto other = Chat(NewPlayer("Bea"));
    flooder->Subscribe("lobby");
    other->Subscribe("lobby");

    // Sent without waiting for answers, so that all eight fall into one rate window.
    for (int i = 0; i < 8; ++i) {
        flooder->Publish("lobby", "spam " + std::to_string(i));
    }
    int lines = 0;
    int refusals = 0;
    for (int i = 0; i < 8; ++i) {
        // Lines and refusals may come in any order, so they are counted rather than expected in
        // turn. Silence becomes an empty object, which lands in the refusal branch and fails its
        // checks on code and channel.
        const json message = flooder->Next().value_or(json::object());
        if (message.value("type", "") == "message") {
            ++lines;
        } else {
            EXPECT_EQ(message.value("code", ""), "rate") << message.dump();
            EXPECT_EQ(message.value("channel", ""), "lobby");
            ++refusals;
        }
    }
    EXPECT_EQ(lines, 5);
    EXPECT_EQ(refusals, 3);
    // The five lines taken are the first five, "spam 0" to "spam 4", and the other player sees
    // nothing of the refusals.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(other->Expect("message")["text"], "spam " + std::to_string(i));
    }
    // The other player talks on; the flooder is still connected and hears it.
    Said(*other, "lobby", "calm down");
    EXPECT_EQ(flooder->Expect("message")["text"], "calm down");
    EXPECT_TRUE(other->Quiet(300ms));
}

TEST_F(ChatTest, ARoomsChannelIsForItsCurrentPlayersOnly) {
    // Filled in by each Seated call that is given its address, so the channel's name is copied out
    // before the next call overwrites it.
    json joined;
    auto host = Seated(NewPlayer("Ana"), "ana", true, &joined);
    const std::string channel = joined["chat"];
    EXPECT_TRUE(channel.starts_with("room:")) << channel;
    const Player bea = NewPlayer("Bea");
    auto guest = Seated(bea, "bea", false, &joined);
    EXPECT_EQ(joined["chat"], channel);

    auto b = Chat(bea);
    b->Subscribe(channel);
    auto stranger = Chat(NewPlayer("Cid"));
    // Sent with Send because the expected answer is an error, not the subscription that Subscribe
    // returns.
    stranger->Send({{"type", "subscribe"}, {"channel", channel}});
    EXPECT_EQ(stranger->Expect("error")["code"], "not_allowed");
    // Publishing without a subscription has its own code, so the stranger gets not_subscribed here
    // and not_allowed above.
    stranger->Publish(channel, "let me in");
    EXPECT_EQ(stranger->Expect("error")["code"], "not_subscribed");
    EXPECT_TRUE(b->Quiet(300ms));

    // Once out of the room, a player may no longer talk there.
    guest->Send({{"type", "leave"}});
    // The room and the chat are separate connections with no order between them. Waiting for
    // "left" makes sure the room has let the player go before the chat is asked.
    guest->Expect("left");
    // This client is still subscribed from before, so the refusal comes from the check on room
    // membership.
    b->Publish(channel, "still here?");
    EXPECT_EQ(b->Expect("error")["code"], "not_allowed");

    // A later room of the same name has a channel of its own.
    host->Send({{"type", "leave"}});
    // The guest's coming and going may still be queued ahead of the answer, so this reads past
    // other events.
    host->WaitFor("left");
    auto again = Seated(NewPlayer("Dan"), "dan", true, &joined);
    EXPECT_EQ(joined["room"]["name"], "Room 1");
    EXPECT_NE(joined["chat"], channel);
}

TEST_F(ChatTest, ALineReachesOnlyThoseStillInTheRoom) {
    json joined;
    const Player ana = NewPlayer("Ana");
    const Player bea = NewPlayer("Bea");
    auto host = Seated(ana, "ana", true, &joined);
    auto guest = Seated(bea, "bea", false);
    // Takes the guest's arrival off the queue, so that the departure is the next event expected
    // below.
    host->Expect("player_entered");
    const std::string channel = joined["chat"];
    auto a = Chat(ana);
    auto b = Chat(bea);
    a->Subscribe(channel);
    b->Subscribe(channel);

    guest->Send({{"type", "leave"}});
    guest->Expect("left");
    // Both sides have now seen the departure, so the line below is certain to be said after it.
    host->Expect("player_left");
    Said(*a, channel, "bye");
    // The line itself never reaches the player who left: the end of the subscription comes in its
    // place, with the reason, and then nothing.
    const json gone = b->Expect("unsubscribed");
    EXPECT_EQ(gone["channel"], channel);
    EXPECT_EQ(gone["reason"], "not in the room");
    EXPECT_TRUE(b->Quiet(300ms));
}

TEST_F(ChatTest, MalformedRequestsAreRefusedWithAReason) {
    // 500 characters in 1000 bytes, which shows that the limit counts characters. One more letter
    // makes 501 and is refused as too_long below.
    std::string longest;
    for (int i = 0; i < 500; ++i) {
        longest += "\xC3\xA9";  // é: two bytes, one character
    }
    struct Case {
        std::string frame;
        std::string code;
    };
    // Each frame breaks one rule, several of them just past a limit: 501 characters of text, a
    // channel name of 65, a history of 101 lines.
    const std::vector<Case> cases = {
        {"not json", "bad_json"},
        {"[1,2]", "bad_json"},
        {R"({"type":"shout","channel":"lobby"})", "unknown_type"},
        {R"({"channel":"lobby"})", "bad_args"},
        {R"({"type":"publish","channel":"lobby","text":""})", "bad_args"},
        {json{{"type", "publish"}, {"channel", "lobby"}, {"text", longest + "e"}}.dump(),
         "too_long"},
        {R"({"type":"publish","channel":"lobby","text":7})", "bad_args"},
        {json{{"type", "subscribe"}, {"channel", std::string(65, 'c')}}.dump(), "bad_args"},
        {R"({"type":"subscribe","channel":"a\u0001b"})", "bad_args"},
        {R"({"type":"subscribe","channel":"lobby","history":101})", "bad_args"},
        {R"({"type":"status","status":"invisible"})", "bad_args"},
        {R"({"type":"publish","channel":"nowhere","text":"hi"})", "not_subscribed"},
        {R"({"type":"unsubscribe","channel":"nowhere"})", "not_subscribed"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.frame);
        // A new player and connection for each case keeps refusals and line rates from adding up
        // across cases.
        auto client = Chat(NewPlayer("Ana"));
        // Without this subscription the bad publishes to the lobby could be refused as
        // not_subscribed before their text is looked at.
        client->Subscribe("lobby");
        client->SendRaw(bad.frame);
        EXPECT_EQ(client->Expect("error").value("code", ""), bad.code);
        // The connection stays usable: a good line of the longest length goes through.
        EXPECT_TRUE(Said(*client, "lobby", longest)["text"] == longest);
    }
}

TEST_F(ChatTest, RepeatedAbuseClosesOnlyTheAbusersConnection) {
    auto abuser = Chat(NewPlayer("Ana"));
    auto bystander = Chat(NewPlayer("Bea"));
    abuser->Subscribe("lobby");
    bystander->Subscribe("lobby");
    for (int i = 0; i < 9; ++i) {
        abuser->SendRaw("{}");
        EXPECT_EQ(abuser->Expect("error").value("code", ""), "bad_args");
    }
    // The tenth refusal in a row ends the connection, after its error has been sent. Close code
    // 1008 is WebSocket's policy violation.
    abuser->SendRaw("{}", true);
    EXPECT_EQ(abuser->Expect("error").value("code", ""), "bad_json");
    EXPECT_EQ(abuser->WaitClosed(), 1008);

    EXPECT_TRUE(bystander->Quiet(300ms));
    Said(*bystander, "lobby", "still open");
    auto next = Chat(NewPlayer("Cid"));
    EXPECT_EQ(Texts(next->Subscribe("lobby")["history"]), std::vector<std::string>{"still open"});
}

TEST_F(ChatTest, AFloodOfAnyRequestIsRefusedThenClosed) {
    auto flooder = Chat(NewPlayer("Ana"));
    auto bystander = Chat(NewPlayer("Bea"));
    bystander->Subscribe("lobby");
    // Far more than a second's allowance, sent at once.
    for (int i = 0; i < 500; ++i) {
        // Status requests are not chat lines, so this meets the limit on requests of any kind. The
        // flooder follows no channel, so the first frame it reads is the refusal and not its own
        // status.
        flooder->Send({{"type", "status"}, {"status", "online"}});
    }
    EXPECT_EQ(flooder->Expect("error").value("code", ""), "rate");
    EXPECT_EQ(flooder->WaitClosed(), 1008);
    Said(*bystander, "lobby", "unbothered");
}

TEST_F(ChatTest, AClientFollowsABoundedNumberOfChannels) {
    auto client = Chat(NewPlayer("Ana"));
    for (int i = 0; i < 8; ++i) {
        client->Subscribe("channel " + std::to_string(i));
    }
    client->Send({{"type", "subscribe"}, {"channel", "one more"}});
    EXPECT_EQ(client->Expect("error")["code"], "too_many_channels");
    // Following a channel twice is bad_args even with all eight places taken, so the repeat is
    // noticed before the count.
    client->Send({{"type", "subscribe"}, {"channel", "channel 3"}});
    EXPECT_EQ(client->Expect("error")["code"], "bad_args");

    // Leaving one channel frees its place for the one refused above. The reason tells a requested
    // end from a removal such as "not in the room".
    client->Send({{"type", "unsubscribe"}, {"channel", "channel 3"}});
    EXPECT_EQ(client->Expect("unsubscribed")["reason"], "unsubscribed");
    client->Subscribe("one more");
}

TEST_F(ChatTest, StatusReachesTheChannelsFollowersAndGoesOfflineOnClose) {
    const Player ana = NewPlayer("Ana");
    auto a = Chat(ana);
    auto b = Chat(NewPlayer("Bea"));
    a->Subscribe("lobby");
    a->Send({{"type", "status"}, {"status", "online"}});
    // Waiting for the status to come back makes sure the server holds it before Bea subscribes and
    // reads who is present.
    EXPECT_EQ(a->Expect("status")["status"], "online");

    const json subscribed = b->Subscribe("lobby");
    // Only Ana is listed, since Bea has set no status herself.
    ASSERT_EQ(subscribed["present"].size(), 1u);
    EXPECT_EQ(subscribed["present"][0]["from"], "Ana");
    EXPECT_EQ(subscribed["present"][0]["status"], "online");

    // Destroying the client drops the connection without any status request, so the offline status
    // is the server's own doing.
    a.reset();
    const json offline = b->Expect("status");
    EXPECT_EQ(offline["account"], ana.account);
    EXPECT_EQ(offline["status"], "offline");
}

TEST_F(ChatTest, TheUpgradeNeedsALiveToken) {
    const Player ana = NewPlayer("Ana");
    EXPECT_EQ(ChatTestClient::UpgradeStatus(Port(), Certificate(), ""), 401);
    EXPECT_EQ(ChatTestClient::UpgradeStatus(Port(), Certificate(), "Bearer nope"), 401);
    // The token was good until now, so this refusal shows that the upgrade looks at whether a
    // token is still live, not just at its form.
    Revoke(ana);
    EXPECT_EQ(ChatTestClient::UpgradeStatus(Port(), Certificate(), "Bearer " + ana.token), 401);
}

TEST_F(ChatTest, HistorySurvivesARestart) {
    const Player ana = NewPlayer("Ana");
    {
        // The scope closes this connection before the server stops. Said has waited for each line
        // by then, so all three were taken.
        auto a = Chat(ana);
        a->Subscribe("lobby");
        for (const char* text : {"one", "two", "three"}) {
            Said(*a, "lobby", text);
        }
    }
    StopServer();
    StartServer();
    // Connected only after the restart, so that Port() is asked of the new server.
    auto b = Chat(NewPlayer("Bea"));
    const json subscribed = b->Subscribe("lobby");
    EXPECT_EQ(Texts(subscribed["history"]), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(subscribed["history"][0]["from"], "Ana");
}

TEST_F(ChatTest, AChannelKeepsItsLastHundredLines) {
    StopServer();
    // One sender says 105 lines in quick succession, far past the usual five per window, so both
    // limits are raised while the server is down and take effect when it starts.
    config.chat.linesPerWindow = 1000;
    config.chat.messagesPerSecond = 1000;
    StartServer();
    auto a = Chat(NewPlayer("Ana"));
    a->Subscribe("lobby");
    for (int i = 1; i <= 105; ++i) {
        Said(*a, "lobby", std::to_string(i));
    }
    auto late = Chat(NewPlayer("Bea"));
    // Asks for 100 lines, the most a subscriber may request. Of 1 to 105, the first five are gone
    // and 6 to 105 remain.
    late->Send({{"type", "subscribe"}, {"channel", "lobby"}, {"history", 100}});
    const auto texts = Texts(late->Expect("subscribed")["history"]);
    ASSERT_EQ(texts.size(), 100u);
    EXPECT_EQ(texts.front(), "6");
    EXPECT_EQ(texts.back(), "105");

    StopServer();
    SqliteDatabase db(DataDirectory(DataDir()).DatabaseFile());
    // Counts the stored rows, so the older lines must be deleted and not merely left out of the
    // answer. The lobby is the only channel used here, so the count needs no filter.
    EXPECT_EQ(AsInt(db.Query("SELECT COUNT(*) FROM chat_lines").at(0).at(0)), 100);
}

TEST_F(ChatTest, LinesOlderThanTheEventsDaysAreDropped) {
    auto a = Chat(NewPlayer("Ana"));
    a->Subscribe("lobby");
    // The second channel gets no new line after the clock moves, so its old line has to go without
    // one.
    a->Subscribe("quiet");
    Said(*a, "lobby", "old");
    Said(*a, "quiet", "old too");
    // Moves the clock 121 hours on, one hour past the five days that lines are kept.
    AdvanceClock(std::chrono::hours(24 * 5) + std::chrono::hours(1));
    Said(*a, "lobby", "new");

    auto late = Chat(NewPlayer("Bea"));
    EXPECT_EQ(Texts(late->Subscribe("lobby")["history"]), std::vector<std::string>{"new"});
    EXPECT_TRUE(late->Subscribe("quiet")["history"].empty());

    StopServer();
    SqliteDatabase db(DataDirectory(DataDir()).DatabaseFile());
    // Age is measured from the newest stored line, "new". The old lines are 435600 seconds or so
    // behind it, past the 432000 of five days, so a row left in either channel would show up here.
    EXPECT_TRUE(db.Query("SELECT 1 FROM chat_lines WHERE sent_at < "
                         "(SELECT MAX(sent_at) FROM chat_lines) - 5 * 86400")
                    .empty());
}

}  // namespace

}  // namespace fairo::server::test
