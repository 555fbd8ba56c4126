// The instances' bus on a real redis-server: messages between two instances arrive whole and
// in order, the shared channel reaches the others, heartbeats name the live instances, and a
// subscriber Redis drops comes back and reports what it may have missed as a gap.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "RedisServer.h"
#include "redis/InstanceBus.h"

namespace fairo::server {
namespace {

using namespace std::chrono_literals;

// What one instance heard, for a test to wait on.
struct Heard {
    // Held by the handlers while they append and by WaitFor while it looks at a list's size.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> messages;
    std::vector<std::string> shared;
    std::vector<std::string> gaps;

    // The handlers keep pointers into this object, so it must outlive the bus; the tests declare
    // each Heard before its bus, which is then destroyed first.
    InstanceBus::Handlers Handlers() {
        // Makes one handler for each list. `into` refers to a member of Heard, so it stays valid
        // after `keep` has returned.
        auto keep = [this](std::vector<std::string>& into) {
            return [this, &into](const std::string& from, std::string_view payload) {
                std::lock_guard lock(mutex);
                // An entry is the sender's id, a colon and the payload, which is copied because
                // the view need not outlast the call.
                into.push_back(from + ":" + std::string(payload));
                changed.notify_all();
            };
        };
        return {keep(messages), keep(shared), [this](const std::string& from) {
                    std::lock_guard lock(mutex);
                    gaps.push_back(from);
                    changed.notify_all();
                }};
    }

    // `count` is the total since the start, not the number of new entries, so a list that is
    // already long enough returns at once; false means the time ran out.
    bool WaitFor(const std::vector<std::string>& list, std::size_t count,
                 std::chrono::milliseconds timeout = 10s) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return list.size() >= count; });
    }
};

class InstanceBusTest : public ::testing::Test {
  protected:
    std::unique_ptr<InstanceBus> Started(Heard& heard) {
        auto bus = std::make_unique<InstanceBus>(RedisAddress::Parse(redis.Url()),
                                                 [](const std::string&) {});
        bus->Start(heard.Handlers());
        return bus;
    }

    // One Redis for each test; as a member it outlives the buses, which are locals of the test
    // body.
    test::RedisServer redis;
};

TEST_F(InstanceBusTest, MessagesArriveWholeAndInOrderAndTheSharedChannelReachesTheOthers) {
    Heard heardA;
    Heard heardB;
    auto a = Started(heardA);
    auto b = Started(heardB);
    constexpr int kCount = 2000;
    // The length is given because the text holds a zero byte; without it the string would end
    // after "x y" and the test would not show that payloads arrive whole.
    std::string binary("x y\0z", 5);
    for (int i = 0; i < kCount; ++i) {
        a->Send(b->Id(), std::to_string(i) + binary);
    }
    a->Share("hello");
    ASSERT_TRUE(heardB.WaitFor(heardB.messages, kCount));
    ASSERT_TRUE(heardB.WaitFor(heardB.shared, 1));
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(heardB.messages[static_cast<std::size_t>(i)],
                  a->Id() + ":" + std::to_string(i) + binary);
    }
    EXPECT_EQ(heardB.shared, std::vector<std::string>{a->Id() + ":hello"});
    // That nothing arrives cannot be waited for, so a stray message gets this long to show up.
    std::this_thread::sleep_for(200ms);
    std::lock_guard lock(heardA.mutex);
    EXPECT_TRUE(heardA.messages.empty());
    EXPECT_TRUE(heardA.shared.empty()) << "an instance does not hear its own shared messages";
    EXPECT_TRUE(heardB.gaps.empty());
}

TEST_F(InstanceBusTest, HeartbeatsNameTheLiveInstancesAndAStoppedOneLeavesAtOnce) {
    Heard heardA;
    Heard heardB;
    auto a = Started(heardA);
    auto b = Started(heardB);
    auto live = b->LiveInstances();
    // Both lists are sorted, so the test does not depend on the order in which instances are
    // named.
    std::sort(live.begin(), live.end());
    std::vector<std::string> both = {a->Id(), b->Id()};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(live, both);
    // Stopping has to remove the instance itself; the check follows directly, with no time for a
    // heartbeat to lapse.
    a->Stop();
    EXPECT_EQ(b->LiveInstances(), std::vector<std::string>{b->Id()});
}

TEST_F(InstanceBusTest, ADroppedSubscriberComesBackAndReportsAGap) {
    Heard heardA;
    Heard heardB;
    auto a = Started(heardA);
    auto b = Started(heardB);
    a->Send(b->Id(), "before");
    ASSERT_TRUE(heardB.WaitFor(heardB.messages, 1));
    // As Redis does to a subscriber that falls too far behind.
    a->Command({"CLIENT", "KILL", "TYPE", "pubsub"});
    ASSERT_TRUE(heardB.WaitFor(heardB.gaps, 1));
    EXPECT_EQ(heardB.gaps.front(), a->Id());
    // Sent until one arrives: what went out while B was away is lost, not delayed.
    for (int i = 0; i < 100; ++i) {
        // Up to 100 tries of 100 ms each, so about 10 s for the subscription to return.
        a->Send(b->Id(), "after");
        if (heardB.WaitFor(heardB.messages, 2, 100ms)) {
            break;
        }
    }
    // Several copies of "after" may have been sent, and a late one could still be appended while
    // the list is read.
    std::lock_guard lock(heardB.mutex);
    ASSERT_GE(heardB.messages.size(), 2u);
    EXPECT_EQ(heardB.messages[1], a->Id() + ":after");
}

TEST(RedisAddressTest, ParsesWhatTheCommandLineGives) {
    const RedisAddress full = RedisAddress::Parse("redis://10.0.0.5:6380/2");
    EXPECT_EQ(full.host, "10.0.0.5");
    EXPECT_EQ(full.port, 6380);
    EXPECT_EQ(full.database, 2);
    const RedisAddress plain = RedisAddress::Parse("redis://cache");
    EXPECT_EQ(plain.host, "cache");
    // No port in the address means 6379, the usual one of Redis.
    EXPECT_EQ(plain.port, 6379);
    // In turn: another scheme, no host, a port that is not a number, and a database that is not a
    // number.
    for (const char* bad : {"http://cache", "redis://", "redis://cache:port", "redis://h:1/x"}) {
        EXPECT_THROW(RedisAddress::Parse(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace fairo::server
