/*
 * Puts three apps under steady traffic and checks that each sender's messages arrive exactly once
 * and in order, also when a connection is cut halfway. SetUp seats the apps and hooks calls and
 * property changes into one list per receiver and sender; SendFromAll fills those lists at a set
 * pace, and ExpectEverythingOnceInOrder waits for them to fill and compares them. Calls and
 * property changes share one number sequence, so a swap between the two kinds shows up as well.
 * The last test sends no traffic and lets the master's seat lapse instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "RoomFixture.h"
#include "engine/net/RoomClient.h"

namespace {

using engine::RoomCallTarget;
using fairo::testing::RoomApp;
using Clock = std::chrono::steady_clock;

// Three apps in one room, each sending numbered calls (odd numbers) and player property
// changes (even numbers) mixed in one stream, and noting what arrives from whom.
class RoomTrafficTest : public fairo::testing::RoomFixture {
  protected:
    void SetUp() override {
        for (int account = 1; account <= 3; ++account) {
            RoomApp& app = AddApp(account);
            JoinOrCreate(app);
            // Refers to an element of a fixed array, which does not move, so the two handlers
            // below can keep the reference after this loop has ended.
            auto& seen = seen_[account - 1];
            app.view->On<int, int>("Count", [&seen](int from, int n) { seen[from].push_back(n); });
            app.recorder->onPlayerChange = [&seen](const auto& change) {
                // Changes without the key "n" are not part of the numbered stream and are passed
                // over.
                if (auto it = change.changed.find("n"); it != change.changed.end())
                    seen[change.actor].push_back(std::get<int>(it->second));
            };
        }
        ASSERT_TRUE(PumpAll([&] { return apps[2]->network->PlayerList().size() == 3; }));
        ASSERT_TRUE(PumpAll([&] { return apps[0]->network->PlayerList().size() == 3; }));
        ASSERT_TRUE(PumpAll([&] { return apps[1]->network->PlayerList().size() == 3; }));
    }

    void SendOne(RoomApp& app, int n) {
        // The two kinds differ in who hears them: a call to Others skips its sender, while a
        // property change also comes back to the setter. The sender passes its actor number along
        // because the handler receives nothing but the arguments.
        if (n % 2 == 1)
            app.view->Call("Count", RoomCallTarget::Others, app.network->LocalActorNumber(), n);
        else
            app.network->SetLocalPlayerProperties({{"n", n}});
    }

    // Every app sends `count` messages at `perSecond`; `during(sent)` runs after each round.
    void SendFromAll(int count, double perSecond, const std::function<void(int)>& during = {}) {
        const auto start = Clock::now();
        int sent = 0;
        while (sent < count) {
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            // The number of messages that should be out by now. The + 1 lets the first go at once;
            // at 200 per second, half a second in gives 101. After a slow step the inner loop
            // catches up, so the total and the average rate hold.
            const int due = std::min(count, static_cast<int>(elapsed * perSecond) + 1);
            while (sent < due) {
                ++sent;
                for (const auto& app : apps) SendOne(*app, sent);
                if (during)
                    during(sent);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (const auto& app : apps) app->runtime->Step(1.0f / 60.0f);
        }
    }

    // Waits until every app has all of every other app's `count` messages, and its own
    // property changes, then checks each sender's stream arrived once, in order.
    void ExpectEverythingOnceInOrder(int count) {
        // An app gets just the even numbers from itself. With a count of 3000 that is 1500 of its
        // own and 3000 from each of the others.
        auto complete = [&] {
            for (int r = 0; r < 3; ++r)
                for (int s = 1; s <= 3; ++s)
                    if (seen_[r][s].size() <
                        static_cast<std::size_t>(s == r + 1 ? count / 2 : count))
                        return false;
            return true;
        };
        ASSERT_TRUE(PumpAll(complete, 120)) << Progress();
        std::vector<int> all(count);
        std::vector<int> evens;
        for (int n = 1; n <= count; ++n) {
            all[n - 1] = n;
            if (n % 2 == 0)
                evens.push_back(n);
        }
        // The wait above accepts lists that are too long; this exact comparison is what catches a
        // doubled, missing or swapped message. Comparing inside EXPECT_TRUE keeps a failure from
        // printing thousands of numbers.
        for (int r = 0; r < 3; ++r)
            for (int s = 1; s <= 3; ++s)
                EXPECT_TRUE(seen_[r][s] == (s == r + 1 ? evens : all))
                    << "app " << r + 1 << " from actor " << s;
    }

    // What each app has of each sender, and what its log says, for a failure's message.
    std::string Progress() const {
        std::string text;
        for (int r = 0; r < 3; ++r) {
            text += "app " + std::to_string(r + 1) + ":";
            for (const auto& [sender, numbers] : seen_[r])
                text += " from " + std::to_string(sender) + " " + std::to_string(numbers.size());
            for (const std::string& line : apps[r]->recorder->lines) text += "\n  " + line;
            for (const std::string& line : apps[r]->runtime->GetLog().Captured())
                if (!line.starts_with("Not in a room"))
                    text += "\n  " + line;
            text += "\n";
        }
        return text + RoomLogLines();
    }

    // Indexed by receiving app from 0, then by the sender's actor number from 1.
    std::map<int, std::vector<int>> seen_[3];
};

TEST_F(RoomTrafficTest, EachSendersCallsAndPropertyChangesArriveInOrder) {
    constexpr int kCount = 10'000;
    // At this rate the sending alone takes about 17 seconds.
    SendFromAll(kCount, 600);
    ExpectEverythingOnceInOrder(kCount);
}

TEST_F(RoomTrafficTest, ACutConnectionResumesUnnoticedWithNothingLostOrDoubled) {
    std::vector<std::vector<std::string>> before;
    for (const auto& app : apps) before.push_back(app->recorder->lines);
    auto& client = apps[1]->runtime->GetService<engine::RoomClient>();
    std::optional<Clock::time_point> cutAt;
    std::optional<Clock::duration> away;
    constexpr int kCount = 3'000;
    // The cut comes about 3 seconds in and leaves 2400 messages, or 12 seconds of sending, for the
    // connection to return under load.
    SendFromAll(kCount, 200, [&](int sent) {
        if (sent == 600) {
            client.CutConnection();
            cutAt = Clock::now();
        }
        if (cutAt && !away && client.Resumes() == 1)
            away = Clock::now() - *cutAt;
    });
    // Lets a late resume finish, so that the next check can tell "too late" from "not at all".
    ASSERT_TRUE(PumpAll([&] { return client.Resumes() == 1; }));
    ASSERT_TRUE(away) << "the connection came back only after the sending";
    EXPECT_LT(*away, std::chrono::seconds(15));
    ExpectEverythingOnceInOrder(kCount);

    // Nobody's game heard anything of it.
    for (std::size_t i = 0; i < apps.size(); ++i)
        EXPECT_EQ(apps[i]->recorder->lines, before[i]) << "app " << i + 1;
    EXPECT_EQ(apps[1]->network->LocalActorNumber(), 2);
    EXPECT_EQ(client.Resumes(), 1u);
}

TEST_F(RoomTrafficTest, AMasterWhoseSeatLapsesHandsOverToTheLowestActor) {
    // The connection is cut before the app is killed, so the server gets no leave and has to keep
    // the seat until it lapses.
    apps[0]->runtime->GetService<engine::RoomClient>().CutConnection();
    Kill(*apps[0]);
    // The seat is kept for a while, then lapses.
    ASSERT_TRUE(PumpAll(
        [&] {
            return apps[1]->recorder->Heard("master 2") && apps[2]->recorder->Heard("master 2");
        },
        60));
    EXPECT_TRUE(apps[1]->recorder->Heard("departed 1"));
    EXPECT_TRUE(apps[2]->recorder->Heard("departed 1"));
    EXPECT_TRUE(apps[1]->network->IsMasterClient());
    EXPECT_FALSE(apps[2]->network->IsMasterClient());
}

}  // namespace
