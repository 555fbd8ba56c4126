/*
 * Carries messages between server instances over Redis publish/subscribe and keeps a heartbeat
 * that tells which instances are alive. Send and Share number a message and queue it; the writer
 * thread publishes the queue and beats, and the reader thread takes messages in, checks their
 * numbers and calls the handlers. Delivery is not guaranteed: a lost message shows as a jump in
 * the numbers and is reported, not sent again. Commands use a third connection with its own lock.
 * Start must come before messages can flow, and Stop ends both threads.
 */
#include "redis/InstanceBus.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "redis/BusWire.h"
#include "security/Tokens.h"

namespace fairo::server {

namespace {

using namespace std::chrono_literals;

constexpr auto kBeat = 1s;
// Three beats long, so one late or failed beat does not make an instance look dead.
constexpr auto kBeatLife = 3s;
constexpr auto kRetry = 500ms;
// Instances gone this long are taken out of the heartbeat set by whoever beats next.
constexpr auto kForgetGone = 60s;

std::string InboxOf(std::string_view instance) {
    return RedisKey("inbox:") + std::string(instance);
}

const std::string kSharedChannel = RedisKey("shared");
const std::string kInstances = RedisKey("instances");

std::string Millis(std::chrono::system_clock::time_point time) {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count());
}

// A message on the wire: its sender, its number and its payload, as fields.
std::string Frame(const std::string& from, std::int64_t seq, std::string_view payload) {
    // For example, sender "ab", number 7 and payload "hi" give "2:ab1:72:hi". Dispatch reads the
    // fields in this same order.
    return WireWriter().Add(from).Add(seq).Add(payload).Take();
}

}  // namespace

// Two locks divide the state: commandMutex covers the command connection, mutex the queue, the
// outgoing counters and the replacement of the subscriber. A slow command therefore does not hold
// up Send or Share.
struct InstanceBus::Impl {
    Impl(const RedisAddress& address, LogSink log)
        : address(address),
          log(std::move(log)),
          id(RandomHex(8)),
          commands(std::make_unique<RedisConnection>(address, false)) {}

    struct Outgoing {
        std::string channel;
        std::string frame;
    };

    // The subscriber: reads its channels until stopped, and after a lost connection
    // subscribes again and counts every sender's messages as possibly lost.
    void Read() {
        bool connected = true;
        while (!stopping) {
            try {
                if (!connected) {
                    Subscribe();
                    connected = true;
                    log("redis subscriber connected again");
                    // nextFrom may hold a sender twice, for its inbox and its shared messages; the
                    // set makes that one gap report each.
                    std::set<std::string> senders;
                    for (const auto& [from, next] : nextFrom) {
                        senders.insert(from.first);
                    }
                    for (const std::string& sender : senders) {
                        Gap(sender);
                    }
                }
                Dispatch(subscriber->Read());
            } catch (const RedisError& error) {
                if (stopping) {
                    return;
                }
                // Only the first failure after a working connection is logged, not every retry of
                // a long outage.
                if (connected) {
                    log(std::string("redis subscriber: ") + error.what());
                }
                connected = false;
                std::unique_lock lock(mutex);
                wake.wait_for(lock, kRetry, [this] { return stopping.load(); });
            }
        }
    }

    void Subscribe() {
        auto connection = std::make_unique<RedisConnection>(address, true);
        // Command returns the first channel's confirmation. Waiting for both means the
        // subscriptions are in force on return, which Start relies on before it announces this
        // instance.
        connection->Command({"SUBSCRIBE", InboxOf(id), kSharedChannel});
        // The second subscription's confirmation.
        connection->Read();
        // Stop sets stopping before it takes this lock. Either the check below sees it, or the new
        // subscriber is in place for Stop to interrupt, so the reader cannot be left blocked on a
        // connection Stop never saw.
        std::lock_guard lock(mutex);
        if (stopping) {
            throw RedisError("stopping");  // Stop may have interrupted the one before
        }
        subscriber = std::move(connection);
    }

    void Dispatch(const RedisReply& reply) {
        if (reply.type != RedisReply::Type::Array || reply.elements.size() != 3 ||
            reply.elements[0].text != "message") {
            return;
        }
        const bool shared = reply.elements[1].text == kSharedChannel;
        WireReader frame(reply.elements[2].text);
        const auto sender = frame.Next();
        const auto seq = frame.NextNumber();
        const auto payload = frame.Next();
        // Drops malformed frames, and this instance's own shared messages, which Redis delivers
        // back to it as a subscriber.
        if (!sender || !seq || !payload || (shared && *sender == id)) {
            return;
        }
        const std::string from(*sender);
        // Numbering starts at 1: nobody sends to an instance before its heartbeat, which
        // follows its subscription.
        std::int64_t& next = nextFrom.try_emplace({from, shared}, 1).first->second;
        // A number below the expected one was already handled or counted as lost.
        if (*seq < next) {
            return;
        }
        // If 4 is expected and 7 arrives, 3 messages are lost and 8 is expected next. Lost shared
        // messages are only logged; lost inbox messages also reach the gap handler, before the
        // message that revealed them.
        if (*seq > next) {
            log("redis lost " + std::to_string(*seq - next) + (shared ? " shared" : "") +
                " messages from " + from);
            if (!shared) {
                Gap(from);
            }
        }
        next = *seq + 1;
        const auto& handler = shared ? handlers.shared : handlers.message;
        if (handler) {
            // Runs on the reader thread, so a slow handler delays all later messages. The payload
            // is a view into the reply and must be copied if it is kept.
            handler(from, *payload);
        }
    }

    void Gap(const std::string& from) {
        if (handlers.gap) {
            handlers.gap(from);
        }
    }

    // The writer: publishes what is queued, all of it in one round trip; what a broken
    // connection took with it reaches its receivers as a gap.
    void Write() {
        std::unique_ptr<RedisConnection> publisher;
        auto nextBeat = std::chrono::steady_clock::now();
        std::unique_lock lock(mutex);
        while (true) {
            // Wakes for a queued message, for stopping, or when the next beat is due.
            wake.wait_until(lock, nextBeat, [this] { return stopping || !queue.empty(); });
            // Stopping alone does not end the loop: what is still queued gets one attempt at being
            // published first.
            if (stopping && queue.empty()) {
                return;
            }
            std::deque<Outgoing> batch;
            batch.swap(queue);
            const bool beat = std::chrono::steady_clock::now() >= nextBeat;
            // The network work runs unlocked, so that senders can go on queueing during the round
            // trip.
            lock.unlock();
            try {
                if (!publisher) {
                    publisher = std::make_unique<RedisConnection>(address, false);
                }
                std::vector<std::vector<std::string>> publishes;
                for (Outgoing& outgoing : batch) {
                    publishes.push_back(
                        {"PUBLISH", std::move(outgoing.channel), std::move(outgoing.frame)});
                }
                if (!publishes.empty()) {
                    publisher->Pipeline(publishes);
                }
                if (beat) {
                    Beat(*publisher);
                }
            } catch (const RedisError& error) {
                // Without a publisher it was the connecting that failed, which is not logged, so
                // an outage does not fill the log. The batch is dropped either way, and the next
                // round connects anew.
                if (publisher) {
                    log(std::string("redis publisher: ") + error.what());
                }
                publisher.reset();
            }
            if (beat) {
                // Moves on even after a failed beat; otherwise the wait above would return at once
                // and spin during an outage.
                nextBeat = std::chrono::steady_clock::now() + kBeat;
            }
            lock.lock();
        }
    }

    void Beat(RedisConnection& connection) {
        const auto now = std::chrono::system_clock::now();
        // The score is the time the instance's life runs out. A beat at 10000 ms scores 13000, so
        // the instance counts as live up to then, and a beat after 73000 removes the entry.
        connection.Pipeline({{"ZADD", kInstances, Millis(now + kBeatLife), id},
                             {"ZREMRANGEBYSCORE", kInstances, "-inf", Millis(now - kForgetGone)}});
    }

    // Numbered and queued under one lock, so the queue holds every link's messages in the
    // order of their numbers. `next` picks the link's counter.
    template <typename Counter>
    void Queue(std::string channel, Counter next, std::string_view payload) {
        {
            std::lock_guard lock(mutex);
            // next() touches a counter that this lock guards, so it must be called here and not
            // before the lock.
            queue.push_back({std::move(channel), Frame(id, next()++, payload)});
        }
        wake.notify_all();
    }

    RedisConnection& Commands() {
        if (!commands) {
            commands = std::make_unique<RedisConnection>(address, false);
        }
        return *commands;
    }

    template <typename Call>
    auto OnCommands(Call call) {
        // Held for the whole round trip, so commands run one at a time. The callback must not
        // issue another command through the bus, as the mutex is not recursive.
        std::lock_guard lock(commandMutex);
        try {
            return call(Commands());
        } catch (const RedisError&) {
            // The failed command is not repeated, since it may already have taken effect; the
            // caller gets the exception and decides.
            commands.reset();  // connect again on the next command
            throw;
        }
    }

    const RedisAddress address;
    const LogSink log;
    const std::string id;
    Handlers handlers;

    std::mutex commandMutex;
    std::unique_ptr<RedisConnection> commands;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Outgoing> queue;
    // The next number for each receiver's inbox and for the shared channel.
    std::map<std::string, std::int64_t> nextTo;
    std::int64_t nextShared = 1;
    std::unique_ptr<RedisConnection> subscriber;
    std::atomic<bool> stopping = false;

    // The reader's own: the next number expected from each sender, inbox and shared apart.
    std::map<std::pair<std::string, bool>, std::int64_t> nextFrom;

    std::thread reader;
    std::thread writer;
};

InstanceBus::InstanceBus(const RedisAddress& address, LogSink log)
    : impl_(std::make_unique<Impl>(address, std::move(log))) {}

InstanceBus::~InstanceBus() {
    Stop();
}

// The order matters: handlers are set before a thread can call them, and the first beat follows
// the subscription, so others learn of this instance only once it can receive.
void InstanceBus::Start(Handlers handlers) {
    impl_->handlers = std::move(handlers);
    impl_->Subscribe();
    impl_->OnCommands([this](RedisConnection& connection) {
        impl_->Beat(connection);
        return 0;
    });
    impl_->reader = std::thread([this] { impl_->Read(); });
    impl_->writer = std::thread([this] { impl_->Write(); });
}

void InstanceBus::Stop() {
    // Only the first call does the work, so the destructor may follow an explicit Stop. It must
    // not be called from a handler, which runs on the reader thread joined here.
    if (impl_->stopping.exchange(true)) {
        return;
    }
    impl_->wake.notify_all();
    // The writer ends first. It sends out the rest of the queue, and no later beat can put this
    // instance back after the ZREM below.
    if (impl_->writer.joinable()) {
        impl_->writer.join();
    }
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->subscriber) {
            impl_->subscriber->Interrupt();
        }
    }
    if (impl_->reader.joinable()) {
        impl_->reader.join();
    }
    try {
        Command({"ZREM", kInstances, impl_->id});
    } catch (const RedisError& error) {
        // Not fatal: without further beats the entry expires by its score.
        impl_->log(std::string("redis: ") + error.what());
    }
}

const std::string& InstanceBus::Id() const {
    return impl_->id;
}

void InstanceBus::Send(const std::string& to, std::string_view payload) {
    // Each receiver has its own counter, starting at 1, so a jump in an inbox's numbers means a
    // loss on that link alone.
    impl_->Queue(
        InboxOf(to),
        [&]() -> std::int64_t& { return impl_->nextTo.try_emplace(to, 1).first->second; }, payload);
}

void InstanceBus::Share(std::string_view payload) {
    impl_->Queue(
        kSharedChannel, [&]() -> std::int64_t& { return impl_->nextShared; }, payload);
}

RedisReply InstanceBus::Command(const std::vector<std::string>& arguments) {
    return impl_->OnCommands(
        [&](RedisConnection& connection) { return connection.Command(arguments); });
}

std::vector<RedisReply> InstanceBus::Pipeline(
    const std::vector<std::vector<std::string>>& commands) {
    return impl_->OnCommands(
        [&](RedisConnection& connection) { return connection.Pipeline(commands); });
}

std::vector<std::string> InstanceBus::LiveInstances() {
    // Takes the scores that have not yet passed by this machine's clock, so the instances' clocks
    // must agree to well within kBeatLife. A running instance finds itself in the list too.
    const RedisReply reply =
        Command({"ZRANGEBYSCORE", kInstances, Millis(std::chrono::system_clock::now()), "+inf"});
    std::vector<std::string> live;
    for (const RedisReply& element : reply.elements) {
        live.push_back(element.text);
    }
    return live;
}

}  // namespace fairo::server
