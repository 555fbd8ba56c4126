// A seat moving between instances: a player's connection comes back through another instance,
// which takes the session over, and the room's owner moves the seat to it.
#include "rooms/RoomServiceImpl.h"

#include <future>

#include "rooms/RoomProtocol.h"

namespace fairo::server {

namespace net = boost::asio;

// Finds the account's seat in the shared record and builds a session for it here. If this instance
// owns the room, the move is done before returning; otherwise the owner is asked and answers later
// through Events. Null means there is no seat to take over, and welcome is then left as it was.
std::shared_ptr<PlayerSession> RoomService::Impl::TakeSeat(std::int64_t account,
                                                           const ClientMessage& hello,
                                                           const std::shared_ptr<SessionLink>& link,
                                                           std::string& welcome) {
    std::optional<SharedRooms::Seat> seat;
    TryShared([&](SharedRooms& rooms) { seat = rooms.ReadSeat(account); });
    if (!seat) {
        return nullptr;
    }
    // Resuming needs the recorded session id. Without it the player still gets the seat, but under
    // a new id and with message numbers from the start.
    const bool resumed = hello.session && *hello.session == seat->session;
    auto session = NewSession(account, hello.nick, resumed ? seat->session : NewSessionId());
    if (resumed) {
        session->ContinueAfter(hello.ack.value_or(0));
    }
    session->Resume(link, 0);
    std::shared_ptr<LiveRoom> live;
    {
        std::lock_guard lock(mutex);
        if (sessions.contains(account)) {
            return nullptr;  // another connection of the account got here first
        }
        if (seat->owner == shared->Self()) {
            live = OwnedRoom(seat->name, seat->chat);
            if (!live) {
                return nullptr;
            }
        } else {
            // Stands for a room owned elsewhere: it carries the owner's id and is not entered in
            // rooms, so OwnedRoom does not find it.
            live = std::make_shared<LiveRoom>(seat->name, seat->maxPlayers, settings,
                                              net::make_strand(context), seat->chat, seat->owner);
        }
        session->SetRoom(live);
        session->SetActor(live.get(), seat->actor);
        sessions[account] = session;
    }
    if (live->owner.empty()) {
        std::promise<std::optional<std::int64_t>> moved;
        // The references captured here stay valid because this thread waits for the result. It
        // must therefore not run on the room's strand, where it would wait for itself.
        OnStrand(live, [&] {
            moved.set_value(MoveSeat(live, account, shared->Self(), session, resumed, hello.nick));
        });
        const auto applied = moved.get_future().get();
        // The seat went between reading the record and reaching the strand. The connection is
        // kept, as a new session without a room.
        if (!applied) {
            session->TakeRoom();
            welcome = encode::Welcome(session->Id(), false, 0, 0);
            return session;
        }
        session->Receive(resumed ? *applied : 0);
    } else {
        // The fields follow the order in which RemoteMove reads them.
        bus->Send(live->owner, AboutRoom("move", live->room)
                                   .Add(account)
                                   .Add(session->Id())
                                   .Add(hello.nick)
                                   .Add(resumed ? 1 : 0)
                                   .Take());
    }
    Log("rejoin", live->room.Name(), session->Actor(), account);
    welcome = encode::Welcome(session->Id(), resumed, session->LastReceived(), session->Actor());
    return session;
}

// Runs on the room's strand. Puts a new member in the place of the old one, so the player keeps
// the actor number, and returns the last message applied for the old one, or nothing if there was
// no seat. A non-null local means the seat comes to this instance.
std::optional<std::int64_t> RoomService::Impl::MoveSeat(const std::shared_ptr<LiveRoom>& live,
                                                        std::int64_t account, const std::string& to,
                                                        const std::shared_ptr<PlayerSession>& local,
                                                        bool resumed, const std::string& nick,
                                                        const std::string& sessionId) {
    std::shared_ptr<RoomMember> old;
    std::shared_ptr<PlayerSession> oldLocal;
    std::string oldInstance;
    std::int64_t applied = 0;
    if (const auto found = live->remotes.find(account); found != live->remotes.end()) {
        old = found->second;
        oldInstance = found->second->Instance();
        applied = found->second->lastApplied;
    } else {
        std::lock_guard lock(mutex);
        const auto held = sessions.find(account);
        // TakeSeat has already stored the new session under this account, so it must not be
        // mistaken for the old holder.
        if (held != sessions.end() && held->second != local && held->second->Room() == live) {
            oldLocal = held->second;
            old = oldLocal;
            applied = oldLocal->LastReceived();
        }
    }
    std::shared_ptr<RoomMember> member = local;
    std::shared_ptr<RemoteMember> remote;
    if (!local) {
        remote = std::make_shared<RemoteMember>(to, account, sessionId, live->outbox);
        // A resumed client may resend: with 41 applied, 40 and 41 are skipped and 42 counts. A new
        // session starts numbering again, and keeping 41 would swallow its first 41 messages.
        remote->lastApplied = resumed ? applied : 0;
        member = remote;
    }
    if (!old || !live->room.Replace(*old, member)) {
        return std::nullopt;
    }
    if (remote) {
        live->remotes[account] = remote;
    } else {
        live->remotes.erase(account);
    }
    // The old holder ends without giving up the seat. If the player came back through the same
    // other instance, no forget is sent, as it would end the new session there.
    if (oldLocal) {
        EndTakenOver(oldLocal);
    } else if (oldInstance != to) {
        bus->Send(oldInstance, AboutRoom("forget", live->room).Add(account).Take());
    }
    const int actor = live->room.ActorOf(*member);
    for (const PlayerView& player : live->room.Players()) {
        if (player.actor == actor && player.nick != nick) {
            ClientMessage rename;
            rename.type = ClientType::Nick;
            rename.nick = nick;
            live->room.Apply(*member, rename);
        }
    }
    if (remote) {
        remote->Tell(Kind::Seated, std::to_string(actor));
    }
    live->room.SendRoom(*member);
    // Writes the new session id to the record, which a later resume is compared with.
    RecordSeat(*live, account, local ? local->Id() : sessionId, actor);
    return applied;
}

}  // namespace fairo::server
