// The inside of RoomService, for the files that make it up: RoomService.cpp (the public
// methods, this instance's sessions and rooms, seats kept through drops), RoomsAcrossInstances.cpp
// (what the instance bus brings and what goes out to it) and SeatMoves.cpp (a seat going to the
// player's connection on another instance). The service's mutex guards the sessions, the rooms,
// the seat timers and each room's `seats`; a room's play runs on its strand.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "redis/BusWire.h"
#include "rooms/RemoteMember.h"
#include "rooms/Room.h"
#include "rooms/RoomService.h"
#include "rooms/SharedRooms.h"

namespace fairo::server {

using Strand = boost::asio::strand<boost::asio::io_context::executor_type>;

// A room with the strand its operations run on. `seats` counts its players and those on their
// way in; it is read and changed under the service's mutex only, so a room that reaches zero
// can be removed without anyone joining it meanwhile. A room another instance holds (`owner`)
// is only its name, maximum and chat here, for the players seated in it through this one.
struct LiveRoom {
    LiveRoom(std::string name, int maxPlayers, const RoomSettings& settings, Strand strand,
             std::string chat, std::string owner)
        : room(std::move(name), maxPlayers, settings, std::move(chat)),
          strand(std::move(strand)),
          owner(std::move(owner)) {}
    Room room;
    Strand strand;
    int seats = 0;
    const std::string owner;  // empty: this instance
    // On the strand: the players seated through other instances, by account, and what waits
    // to go to those instances.
    std::unordered_map<std::int64_t, std::shared_ptr<RemoteMember>> remotes;
    RoomOutbox outbox;
};

inline constexpr char kNoOpenRoom[] = "no open room with space";

inline Body Message(std::string body) {
    return std::make_shared<const std::string>(std::move(body));
}

std::string NewSessionId();

// Every message about a room starts with its kind, its name and its chat, which tells one
// room of a name from a later one.
inline WireWriter AboutRoom(std::string_view kind, const Room& room) {
    WireWriter message;
    message.Add(kind).Add(room.Name()).Add(room.Chat());
    return message;
}

struct RoomService::Impl {
    using Kind = RoomOutbox::Kind;

    Impl(RoomSettings settings, LogSink log, Authenticator authenticate, InstanceBus* bus);

    void Log(std::string_view event, const std::string& room, int actor,
             std::int64_t account) const;

    // A Redis step of the shared rooms; false (and a log line) when Redis is out of reach.
    template <typename Call>
    bool TryShared(Call call) const {
        try {
            call(*shared);
            return true;
        } catch (const RedisError& error) {
            log(std::string("rooms redis: ") + error.what());
            return false;
        }
    }

    std::shared_ptr<PlayerSession> NewSession(std::int64_t account, const std::string& nick,
                                              std::string id);

    // Runs `work` on the room's strand, then sends what it gathered for other instances.
    template <typename Work>
    void OnStrand(const std::shared_ptr<LiveRoom>& live, Work work) {
        boost::asio::post(live->strand, [this, live, work = std::move(work)]() mutable {
            work();
            Flush(*live);
        });
    }

    // ---- This instance's sessions and rooms (RoomService.cpp) ----

    void Join(const std::shared_ptr<PlayerSession>& session, const ClientMessage& message);
    // Under the mutex: why a create cannot make its room here, if it cannot.
    std::string CreateRefusal(PlayerSession& session, const ClientMessage& message) const;
    // Under the mutex: the fullest room with space first, so that matches start sooner, ties
    // going to the name that sorts first; this instance's rooms and those other instances list.
    std::shared_ptr<LiveRoom> ChooseRandom(const ClientMessage& message,
                                           const std::vector<SharedRooms::Listing>& others);
    // Takes the session's seat away; the player hears `left` when a reason is given. False when
    // it had no seat.
    bool Leave(const std::shared_ptr<PlayerSession>& session,
               std::optional<std::string_view> reason, std::string_view event);
    // On the room's strand: the member leaves. The seat is free before anyone hears of it, so
    // a client told `left` finds the room's place (or its name) free.
    void RemoveSeat(const std::shared_ptr<LiveRoom>& live, RoomMember& member, std::int64_t account,
                    std::optional<std::string_view> reason, std::string_view event);
    // On the strand: where another instance finds the seat when the player comes back there.
    void RecordSeat(const LiveRoom& live, std::int64_t account, const std::string& session,
                    int actor);
    void Drop(const std::shared_ptr<PlayerSession>& session, const SessionLink* link);
    void Lapse(const std::shared_ptr<PlayerSession>& session);
    // Forgets the session; false when it was already forgotten.
    bool EndSession(const std::shared_ptr<PlayerSession>& session);
    // The session's connection was taken over elsewhere: it ends without leaving its seat.
    void EndTakenOver(const std::shared_ptr<PlayerSession>& session);
    void CancelSeatTimer(const PlayerSession* session);
    // A room operation of the session, on its room's strand or to the instance that holds it.
    void InRoom(const std::shared_ptr<PlayerSession>& session, const ClientMessage& message,
                std::string_view text);
    void Nick(const std::shared_ptr<PlayerSession>& session, const std::string& nick);

    // ---- Rooms across instances (RoomsAcrossInstances.cpp) ----

    // On the strand: sends what the room gathered for other instances.
    void Flush(LiveRoom& live);
    // An answer about a room to one player of another instance, outside the room's order (the
    // room is gone, or the player is not in it).
    void Answer(const std::string& to, const std::string& room, const std::string& chat,
                std::int64_t account, std::vector<std::pair<Kind, std::string>> entries);
    // The room of this instance of that name and chat, under the mutex.
    std::shared_ptr<LiveRoom> OwnedRoom(std::string_view name, std::string_view chat) const;
    // On the strand: the account's member seated through `from`, if it is.
    static std::shared_ptr<RemoteMember> RemoteOf(LiveRoom& live, std::int64_t account,
                                                  const std::string& from);
    std::vector<SharedRooms::Listing> Listings();
    std::vector<std::shared_ptr<LiveRoom>> OwnedRooms();

    void Receive(const std::string& from, std::string_view payload);
    // What a player seated through `from` asks of this instance's room, one message kind each;
    // `reader` holds what follows the account.
    void RemoteJoin(const std::string& from, std::string_view name, std::string_view chat,
                    std::int64_t account, WireReader& reader);
    // The room is gone: the player is told it is not in it any more.
    void RoomGone(const std::string& from, std::string_view kind, std::string_view name,
                  std::string_view chat, std::int64_t account, WireReader& reader);
    void RemoteOp(const std::string& from, const std::shared_ptr<LiveRoom>& live,
                  std::int64_t account, WireReader& reader);
    void RemoteNick(const std::string& from, const std::shared_ptr<LiveRoom>& live,
                    std::int64_t account, WireReader& reader);
    void RemoteVoice(const std::string& from, const std::shared_ptr<LiveRoom>& live,
                     std::int64_t account, WireReader& reader);
    void RemoteLeave(const std::string& from, const std::shared_ptr<LiveRoom>& live,
                     std::int64_t account, WireReader& reader);
    void RemoteMove(const std::string& from, const std::shared_ptr<LiveRoom>& live,
                    std::int64_t account, WireReader& reader);
    // What a room of `from` sent this instance's players, in the room's order.
    void Events(const std::string& from, std::string_view name, std::string_view chat,
                WireReader& reader);
    // Takes the session out of the room, unless it has moved on meanwhile.
    bool Unseat(const std::shared_ptr<PlayerSession>& session,
                const std::shared_ptr<LiveRoom>& live);
    // The seat of the account moved to another instance: this one's session ends, seat kept.
    void Forget(const std::string& from, std::string_view chat, std::int64_t account);
    // Messages between this instance and `from` were lost. What `from` sent this instance's
    // rooms may be missing, and so may what its rooms sent this instance's players: the rooms
    // on either side send their players from the other again as `joined` (and state, rather
    // than history, is what they resume), and joins waiting on an answer from `from` fail.
    void Gap(const std::string& from);
    // Every player of this instance's rooms seated through `instance` gets its room again.
    void Resync(const std::string& instance);
    // Once a second. A player of this instance's rooms whose instance is gone keeps the seat
    // for the seat time, to come back through another instance; a player of this instance in
    // a room of an instance that is gone has left it.
    void InstancesAlive(const std::set<std::string>& live);
    // With the room threads stopped: the players of this instance's rooms connected through
    // other instances hear that they left, and what Redis holds of the rooms goes.
    void EndSharedRooms();

    // ---- Seats moving between instances (SeatMoves.cpp) ----

    // A hello on this instance for an account it has no session of: when the account holds a
    // seat through another instance (its connection was there, or that instance died), this
    // instance takes the session over and the room's owner moves the seat here. With the
    // session the client names, the session resumes: the numbering goes on where the client
    // is, and the client sends again what the old instance did not acknowledge (the owner
    // applies each message once); the room is sent again as `joined`. Otherwise it starts over
    // on the seat, as any takeover does. None when there is no seat to take.
    std::shared_ptr<PlayerSession> TakeSeat(std::int64_t account, const ClientMessage& hello,
                                            const std::shared_ptr<SessionLink>& link,
                                            std::string& welcome);
    // On the owner's strand: the account's seat goes to its connection on `to` (`local` when
    // that is this instance), with the same actor number, properties and objects; the old
    // instance forgets its session without leaving. The new member gets the room as `joined`.
    // Answers what the room had applied of the player's messages; none when the seat is gone.
    std::optional<std::int64_t> MoveSeat(const std::shared_ptr<LiveRoom>& live,
                                         std::int64_t account, const std::string& to,
                                         const std::shared_ptr<PlayerSession>& local, bool resumed,
                                         const std::string& nick,
                                         const std::string& sessionId = {});

    RoomSettings settings;
    LogSink log;
    Authenticator authenticate;
    boost::asio::io_context context;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work;
    std::vector<std::thread> threads;
    InstanceBus* bus;

    std::mutex mutex;
    std::unordered_map<std::int64_t, std::shared_ptr<PlayerSession>> sessions;  // by account
    std::map<std::string, std::shared_ptr<LiveRoom>> rooms;  // those of this instance
    std::unordered_map<const PlayerSession*, std::shared_ptr<boost::asio::steady_timer>> seatTimers;
    std::atomic<bool> stopped = false;
    // Last, so that its thread stops before what it calls goes.
    std::unique_ptr<SharedRooms> shared;
};

}  // namespace fairo::server
