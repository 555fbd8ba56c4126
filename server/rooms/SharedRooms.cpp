/*
 * Keeps in Redis what instances must know of one another's rooms: who holds a room name, a
 * directory of rooms per instance, and a seat record per account. One thread rewrites this
 * instance's directory on a steady beat and soon after Changed, and on the beat also extends its
 * names and reports which instances are alive. Claims, releases and seat records go to Redis
 * directly from the calling thread. Names and directories expire unless refreshed, so a dead
 * instance needs no cleaning up, and scripts compare the owner before deleting or extending a
 * name.
 */
#include "rooms/SharedRooms.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "redis/BusWire.h"

namespace fairo::server {

namespace {

using namespace std::chrono_literals;

// Must stay well below kListingLife: written at 0 s, a name survives failed beats at 1 s and 2 s
// and expires at 3 s.
constexpr auto kBeat = 1s;
// A name and a directory outlive their last refresh by this much: an instance that dies
// frees its names and leaves the directory within it.
constexpr auto kListingLife = 3s;
// A seat record of a room whose instance died without erasing it ages out.
constexpr auto kSeatLife = 1h;
// Directory writes at most this often, however quickly seats change.
constexpr auto kLeastWriteGap = 100ms;

std::string NameKey(const std::string& name) {
    return RedisKey("room:") + name;
}

std::string DirectoryKey(const std::string& instance) {
    return RedisKey("rooms:") + instance;
}

std::string SeatKey(std::int64_t account) {
    return RedisKey("seat:") + std::to_string(account);
}

std::string Millis(std::chrono::milliseconds time) {
    return std::to_string(time.count());
}

// OtherRooms reads the fields back in this order.
std::string ListingValue(const std::string& chat, int seats, int maxPlayers) {
    return WireWriter().Add(chat).Add(seats).Add(maxPlayers).Take();
}

// The seat's owner and room come first, so that the record of one room is known by its prefix.
std::string SeatPrefix(const std::string& owner, const std::string& chat) {
    // WriteSeat appends the remaining fields to this text and ReadSeat reads the whole as one
    // record, so fields written separately and joined must read like fields written together.
    return WireWriter().Add(owner).Add(chat).Take();
}

// Reserves the name (KEYS[1]) for this instance (ARGV[1]) for ARGV[2] ms unless another holds
// it, and lists the room (field ARGV[3], value ARGV[4]) in the directory (KEYS[2]).
constexpr char kClaim[] = R"(
if redis.call('SET', KEYS[1], ARGV[1], 'NX', 'PX', ARGV[2]) then
  redis.call('HSET', KEYS[2], ARGV[3], ARGV[4])
  redis.call('PEXPIRE', KEYS[2], ARGV[2])
  return 1
end
return 0)";

// Takes the room out of the directory and frees its name if this instance holds it.
constexpr char kRelease[] = R"(
redis.call('HDEL', KEYS[2], ARGV[2])
if redis.call('GET', KEYS[1]) == ARGV[1] then
  return redis.call('DEL', KEYS[1])
end
return 0)";

// Extends the names this instance still holds.
constexpr char kRefresh[] = R"(
for _, key in ipairs(KEYS) do
  if redis.call('GET', key) == ARGV[1] then
    redis.call('PEXPIRE', key, ARGV[2])
  end
end
return 0)";

// Deletes the seat record if it still starts with ARGV[1].
constexpr char kEraseSeat[] = R"(
local seat = redis.call('GET', KEYS[1])
if seat and string.sub(seat, 1, #ARGV[1]) == ARGV[1] then
  return redis.call('DEL', KEYS[1])
end
return 0)";

}  // namespace

// Two locks: mutex guards the flags that wake the thread, liveMutex the set of instances, so Live
// does not wait for the thread's loop. The failing flag belongs to the thread alone.
struct SharedRooms::Impl {
    Impl(InstanceBus& bus, LogSink log, Rooms rooms, Watch watch)
        : bus(bus), log(std::move(log)), rooms(std::move(rooms)), watch(std::move(watch)) {}

    void Run() {
        auto nextBeat = std::chrono::steady_clock::now();
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait_until(lock, nextBeat, [this] { return stopping || changed; });
            if (stopping) {
                return;
            }
            const bool beat = std::chrono::steady_clock::now() >= nextBeat;
            // Cleared before Publish reads the rooms, so a change that comes during the write sets
            // it again and brings another write.
            changed = false;
            // Redis and the callbacks run unlocked; otherwise Changed would block for as long as
            // Redis takes.
            lock.unlock();
            try {
                Publish(beat);
                if (beat) {
                    WatchInstances();
                }
                failing = false;
            } catch (const RedisError& error) {
                // Logs the first failure of a row and stays quiet until a round succeeds.
                if (!failing) {
                    log(std::string("rooms redis: ") + error.what());
                }
                failing = true;
            }
            lock.lock();
            if (beat) {
                // Set after a failure too, so a Redis that is down is tried again at the next beat
                // or change and not in a tight loop. As the whole directory is written, that round
                // makes up for the one lost.
                nextBeat = std::chrono::steady_clock::now() + kBeat;
            }
            // Just stopping ends this pause; changes within it gather into one write.
            wake.wait_for(lock, kLeastWriteGap, [this] { return stopping.load(); });
        }
    }

    // The whole directory at once, so that a reader never finds it half written; on a beat
    // the names too.
    void Publish(bool beat) {
        const auto listings = rooms();
        const std::string directory = DirectoryKey(bus.Id());
        // Deleting first drops rooms that have gone, which HSET alone would leave behind. With no
        // rooms the directory is simply deleted.
        std::vector<std::vector<std::string>> commands{{"MULTI"}, {"DEL", directory}};
        if (!listings.empty()) {
            std::vector<std::string> set{"HSET", directory};
            for (const Listing& listing : listings) {
                set.push_back(listing.name);
                set.push_back(ListingValue(listing.chat, listing.seats, listing.maxPlayers));
            }
            commands.push_back(std::move(set));
            commands.push_back({"PEXPIRE", directory, Millis(kListingLife)});
        }
        commands.push_back({"EXEC"});
        // Changes in seats do not touch the names, so extending them can wait for the beat. A room
        // no longer listed is not extended, and its name runs out.
        if (beat && !listings.empty()) {
            std::vector<std::string> refresh{"EVAL", kRefresh, std::to_string(listings.size())};
            for (const Listing& listing : listings) {
                refresh.push_back(NameKey(listing.name));
            }
            refresh.push_back(bus.Id());
            refresh.push_back(Millis(kListingLife));
            commands.push_back(std::move(refresh));
        }
        bus.Pipeline(commands);
    }

    void WatchInstances() { watch(ReadLive()); }

    // The instances alive now, kept for Live().
    std::set<std::string> ReadLive() {
        // Asked before taking the lock, so Live does not wait for Redis.
        const auto instances = bus.LiveInstances();
        std::set<std::string> alive(instances.begin(), instances.end());
        // This instance counts as alive even if Redis does not list it.
        alive.insert(bus.Id());
        std::lock_guard lock(liveMutex);
        live = alive;
        return alive;
    }

    InstanceBus& bus;
    const LogSink log;
    const Rooms rooms;
    const Watch watch;

    mutable std::mutex liveMutex;
    std::set<std::string> live;

    std::mutex mutex;
    std::condition_variable wake;
    bool changed = false;
    std::atomic<bool> stopping = false;
    bool failing = false;
    std::thread thread;
};

// Reads the instances once so that Live has an answer before the first beat; if that fails, just
// this instance counts as alive until a later read succeeds. The thread starts last and may call
// both callbacks before the constructor returns.
SharedRooms::SharedRooms(InstanceBus& bus, LogSink log, Rooms rooms, Watch watch)
    : impl_(std::make_unique<Impl>(bus, std::move(log), std::move(rooms), std::move(watch))) {
    try {
        impl_->ReadLive();
    } catch (const RedisError& error) {
        impl_->log(std::string("rooms redis: ") + error.what());
    }
    impl_->thread = std::thread([this] { impl_->Run(); });
}

SharedRooms::~SharedRooms() {
    Stop();
}

// May be called again, as the destructor does: later calls return at once. It joins the thread, so
// it must not be called from a callback.
void SharedRooms::Stop() {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopping) {
            return;
        }
        // Set under the mutex, or the thread could check the flag, miss the notification and sleep
        // on until its next beat.
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->thread.join();
    try {
        // After the join, as the thread could otherwise write the directory again.
        impl_->bus.Command({"DEL", DirectoryKey(impl_->bus.Id())});
    } catch (const RedisError& error) {
        impl_->log(std::string("rooms redis: ") + error.what());
    }
}

const std::string& SharedRooms::Self() const {
    return impl_->bus.Id();
}

void SharedRooms::Changed() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->changed = true;
    }
    impl_->wake.notify_all();
}

// Answers from the last read without asking Redis, so it can be about a beat behind.
bool SharedRooms::Live(const std::string& instance) const {
    if (instance == Self()) {
        return true;
    }
    std::lock_guard lock(impl_->liveMutex);
    return impl_->live.contains(instance);
}

// True if the name was free. The room is listed in the same step, with one seat taken, so other
// instances find it before the next Publish brings the real count.
bool SharedRooms::Claim(const std::string& name, const std::string& chat, int maxPlayers) {
    const RedisReply reply =
        impl_->bus.Command({"EVAL", kClaim, "2", NameKey(name), DirectoryKey(Self()), Self(),
                            Millis(kListingLife), name, ListingValue(chat, 1, maxPlayers)});
    // A failed script must not pass for a name held by another, which is what the result 0 means.
    if (reply.type == RedisReply::Type::Error) {
        throw RedisError(reply.text);
    }
    return reply.integer == 1;
}

void SharedRooms::Release(const std::string& name) {
    impl_->bus.Command({"EVAL", kRelease, "2", NameKey(name), DirectoryKey(Self()), Self(), name});
    // A Publish that read its rooms before the release may put this one back; the next write takes
    // it out.
    Changed();
}

std::vector<SharedRooms::Listing> SharedRooms::OtherRooms() {
    // Read afresh: an instance started a moment ago may hold the room sought.
    std::vector<std::string> others;
    for (const std::string& instance : impl_->ReadLive()) {
        if (instance != Self()) {
            others.push_back(instance);
        }
    }
    std::vector<std::vector<std::string>> reads;
    for (const std::string& instance : others) {
        reads.push_back({"HGETALL", DirectoryKey(instance)});
    }
    // Replies come in the order of the commands, so replies[i] belongs to others[i].
    const auto replies = reads.empty() ? std::vector<RedisReply>{} : impl_->bus.Pipeline(reads);
    std::vector<Listing> listings;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        const auto& fields = replies[i].elements;
        // HGETALL gives names and values in turn: 0 and 1 are the first room, 2 and 3 the second.
        // An expired directory gives none.
        for (std::size_t f = 0; f + 1 < fields.size(); f += 2) {
            WireReader value(fields[f + 1].text);
            const auto chat = value.Next();
            const auto seats = value.NextNumber();
            const auto maxPlayers = value.NextNumber();
            if (chat && seats && maxPlayers) {
                listings.push_back({others[i], fields[f].text, std::string(*chat),
                                    static_cast<int>(*seats), static_cast<int>(*maxPlayers)});
            }
        }
    }
    return listings;
}

void SharedRooms::WriteSeat(std::int64_t account, const Seat& seat) {
    WireWriter rest;
    rest.Add(seat.name).Add(seat.session).Add(seat.actor).Add(seat.maxPlayers);
    // Replaces the whole record and starts its hour afresh.
    impl_->bus.Command({"SET", SeatKey(account), SeatPrefix(seat.owner, seat.chat) + rest.Text(),
                        "PX",
                        Millis(std::chrono::duration_cast<std::chrono::milliseconds>(kSeatLife))});
}

// The prefix holds this instance and the chat, so the record of a seat the player has since taken
// in another room stays.
void SharedRooms::EraseSeat(std::int64_t account, const std::string& chat) {
    impl_->bus.Command({"EVAL", kEraseSeat, "1", SeatKey(account), SeatPrefix(Self(), chat)});
}

std::optional<SharedRooms::Seat> SharedRooms::ReadSeat(std::int64_t account) {
    const RedisReply reply = impl_->bus.Command({"GET", SeatKey(account)});
    // A missing record is not a string reply and ends here.
    if (reply.type != RedisReply::Type::String) {
        return std::nullopt;
    }
    WireReader value(reply.text);
    const auto owner = value.Next();
    const auto chat = value.Next();
    const auto name = value.Next();
    const auto session = value.Next();
    const auto actor = value.NextNumber();
    const auto maxPlayers = value.NextNumber();
    if (!owner || !chat || !name || !session || !actor || !maxPlayers) {
        return std::nullopt;
    }
    // The record has the chat before the name, but Seat takes the name first.
    Seat seat{std::string(*owner),   std::string(*name),       std::string(*chat),
              std::string(*session), static_cast<int>(*actor), static_cast<int>(*maxPlayers)};
    // The cached set is tried first; Redis is asked just when the owner is not in it, as it may
    // have started since the last beat. The seat of a dead owner is no seat.
    if (!Live(seat.owner) && !impl_->ReadLive().contains(seat.owner)) {
        return std::nullopt;
    }
    return seat;
}

}  // namespace fairo::server
