#include "rooms/RoomService.h"

#include <sodium.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "rooms/BusWire.h"
#include "rooms/RemoteMember.h"
#include "rooms/Room.h"
#include "rooms/RoomProtocol.h"
#include "rooms/SharedRooms.h"

namespace fairo::server {

namespace net = boost::asio;
using Strand = net::strand<net::io_context::executor_type>;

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

namespace {

using Kind = RoomOutbox::Kind;

Body Message(std::string body) {
    return std::make_shared<const std::string>(std::move(body));
}

std::string NewSessionId() {
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::string hex(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back();
    return hex;
}

constexpr char kNoOpenRoom[] = "no open room with space";

// Every message about a room starts with its kind, its name and its chat, which tells one
// room of a name from a later one.
WireWriter AboutRoom(std::string_view kind, const Room& room) {
    WireWriter message;
    message.Add(kind).Add(room.Name()).Add(room.Chat());
    return message;
}

std::string Text(std::optional<std::string_view> field) {
    return field ? std::string(*field) : std::string();
}

}  // namespace

struct RoomService::Impl {
    Impl(RoomSettings settings, LogSink log, Authenticator authenticate, InstanceBus* bus)
        : settings(std::move(settings)),
          log(std::move(log)),
          authenticate(std::move(authenticate)),
          work(net::make_work_guard(context)),
          bus(bus) {
        for (int i = 0; i < std::max(1, this->settings.threads); ++i) {
            threads.emplace_back([this] { context.run(); });
        }
        if (bus) {
            shared = std::make_unique<SharedRooms>(
                *bus, this->log, [this] { return Listings(); },
                [this](const std::set<std::string>& live) { InstancesAlive(live); });
        }
    }

    void Log(std::string_view event, const std::string& room, int actor,
             std::int64_t account) const {
        log("rooms " + std::string(event) + " room=\"" + room +
            "\" actor=" + std::to_string(actor) + " account=" + std::to_string(account));
    }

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
                                              std::string id) {
        return std::make_shared<PlayerSession>(
            account, std::move(id), nick, settings,
            [this](const std::shared_ptr<PlayerSession>& session, PlayerSession::Trouble trouble) {
                if (trouble == PlayerSession::Trouble::Overflow) {
                    Lapse(session);
                } else if (auto link = session->Link()) {
                    Drop(session, link.get());
                    link->Close(kCloseTooSlow);
                }
            });
    }

    // Runs `work` on the room's strand, then sends what it gathered for other instances.
    template <typename Work>
    void OnStrand(const std::shared_ptr<LiveRoom>& live, Work work) {
        net::post(live->strand, [this, live, work = std::move(work)]() mutable {
            work();
            Flush(*live);
        });
    }

    void Flush(LiveRoom& live) {
        if (bus && !live.outbox.Empty()) {
            live.outbox.Flush(
                live.room.Name(), live.room.Chat(),
                [this](const std::string& to, std::string payload) { bus->Send(to, payload); });
        }
    }

    // An answer about a room to one player of another instance, outside the room's order (the
    // room is gone, or the player is not in it).
    void Answer(const std::string& to, const std::string& room, const std::string& chat,
                std::int64_t account, std::vector<std::pair<Kind, std::string>> entries) {
        RoomOutbox outbox;
        for (auto& [kind, body] : entries) {
            outbox.Add(to, kind, std::move(body), account);
        }
        outbox.Flush(room, chat, [this](const std::string& instance, std::string payload) {
            bus->Send(instance, payload);
        });
    }

    void Join(const std::shared_ptr<PlayerSession>& session, const ClientMessage& message) {
        const bool random = message.type == ClientType::JoinRandom;
        const std::string_view op = random ? "join_random" : "create";
        std::string failure;
        std::string chat = kRoomChatPrefix + NewSessionId();
        bool claimed = false;
        std::vector<SharedRooms::Listing> others;
        if (shared && random) {
            TryShared([&](SharedRooms& rooms) { others = rooms.OtherRooms(); });
        } else if (shared) {
            {
                std::lock_guard lock(mutex);
                failure = CreateRefusal(*session, message);
            }
            if (failure.empty() && !TryShared([&](SharedRooms& rooms) {
                    claimed = rooms.Claim(message.room, chat, message.maxPlayers);
                })) {
                failure = "the rooms are out of reach just now";
            } else if (failure.empty() && !claimed) {
                failure = "a room of that name exists";
            }
        }
        std::shared_ptr<LiveRoom> chosen;
        bool ended = false;
        {
            std::lock_guard lock(mutex);
            const auto live = sessions.find(session->Account());
            if (live == sessions.end() || live->second != session) {
                ended = true;  // an ended session (its seat lapsed) seats no one
            } else if (failure.empty() && random) {
                if (session->Room()) {
                    failure = "already in a room";
                } else if (chosen = ChooseRandom(message, others); !chosen) {
                    failure = kNoOpenRoom;
                }
            } else if (failure.empty()) {
                failure = CreateRefusal(*session, message);
                if (failure.empty()) {
                    chosen = std::make_shared<LiveRoom>(message.room, message.maxPlayers, settings,
                                                        net::make_strand(context), chat, "");
                    rooms.emplace(message.room, chosen);
                }
            }
            // Posted (or sent) under the lock, so a leave of the same session cannot reach the
            // room before the join it follows.
            if (chosen) {
                session->SetRoom(chosen);
                if (!chosen->owner.empty()) {
                    bus->Send(chosen->owner, AboutRoom("join", chosen->room)
                                                 .Add(session->Account())
                                                 .Add(session->Id())
                                                 .Add(session->Nick())
                                                 .Take());
                } else {
                    ++chosen->seats;
                    OnStrand(chosen, [this, chosen, session] {
                        const int actor = chosen->room.Join(session, session->Nick());
                        session->SetActor(chosen.get(), actor);
                        Log("join", chosen->room.Name(), actor, session->Account());
                        RecordSeat(*chosen, session->Account(), session->Id(), actor);
                    });
                }
            }
        }
        if (claimed && !chosen) {
            TryShared([&](SharedRooms& rooms) { rooms.Release(message.room); });
        }
        if (!chosen && !ended) {
            session->Send(Message(encode::JoinFailed(op, failure)));
        }
    }

    // Under the mutex: why a create cannot make its room here, if it cannot.
    std::string CreateRefusal(PlayerSession& session, const ClientMessage& message) const {
        if (session.Room()) {
            return "already in a room";
        }
        if (rooms.contains(message.room)) {
            return "a room of that name exists";
        }
        if (rooms.size() >= static_cast<std::size_t>(settings.maxRooms)) {
            return "the server holds as many rooms as it can";
        }
        return {};
    }

    // Under the mutex: the fullest room with space first, so that matches start sooner, ties
    // going to the name that sorts first; this instance's rooms and those other instances list.
    std::shared_ptr<LiveRoom> ChooseRandom(const ClientMessage& message,
                                           const std::vector<SharedRooms::Listing>& others) {
        const auto fits = [&](int seats, int maxPlayers) {
            return seats < maxPlayers &&
                   (message.maxPlayers == 0 || maxPlayers == message.maxPlayers);
        };
        const auto better = [](int seats, const std::string& name, int bestSeats,
                               const std::string& bestName) {
            return seats > bestSeats || (seats == bestSeats && name < bestName);
        };
        std::shared_ptr<LiveRoom> chosen;
        int chosenSeats = -1;
        std::string chosenName;
        for (const auto& [name, live] : rooms) {
            if (fits(live->seats, live->room.MaxPlayers()) &&
                better(live->seats, name, chosenSeats, chosenName)) {
                chosen = live;
                chosenSeats = live->seats;
                chosenName = name;
            }
        }
        const SharedRooms::Listing* remote = nullptr;
        for (const SharedRooms::Listing& listing : others) {
            if (fits(listing.seats, listing.maxPlayers) &&
                better(listing.seats, listing.name, chosenSeats, chosenName)) {
                remote = &listing;
                chosenSeats = listing.seats;
                chosenName = listing.name;
            }
        }
        if (remote) {
            return std::make_shared<LiveRoom>(remote->name, remote->maxPlayers, settings,
                                              net::make_strand(context), remote->chat,
                                              remote->instance);
        }
        return chosen;
    }

    // Takes the session's seat away; the player hears `left` when a reason is given. False when
    // it had no seat.
    bool Leave(const std::shared_ptr<PlayerSession>& session,
               std::optional<std::string_view> reason, std::string_view event) {
        std::lock_guard lock(mutex);
        const int actor = session->Actor();
        auto live = session->TakeRoom();
        if (!live) {
            return false;
        }
        if (!live->owner.empty()) {
            Log(event, live->room.Name(), actor, session->Account());
            bus->Send(live->owner, AboutRoom("leave", live->room)
                                       .Add(session->Account())
                                       .Add(Text(reason))
                                       .Add(event)
                                       .Take());
            return true;
        }
        OnStrand(live, [this, live, session, reason, event] {
            RemoveSeat(live, *session, session->Account(), reason, event);
        });
        return true;
    }

    // On the room's strand: the member leaves. The seat is free before anyone hears of it, so
    // a client told `left` finds the room's place (or its name) free.
    void RemoveSeat(const std::shared_ptr<LiveRoom>& live, RoomMember& member, std::int64_t account,
                    std::optional<std::string_view> reason, std::string_view event) {
        bool ended = false;
        {
            std::lock_guard lock(mutex);
            if (--live->seats == 0) {
                const auto found = rooms.find(live->room.Name());
                if (found != rooms.end() && found->second == live) {
                    rooms.erase(found);
                    ended = true;
                }
            }
        }
        if (ended && shared) {
            TryShared([&](SharedRooms& rooms) { rooms.Release(live->room.Name()); });
        }
        const int actor = live->room.Leave(member, reason);
        if (shared && actor != 0) {
            TryShared([&](SharedRooms& rooms) { rooms.EraseSeat(account, live->room.Chat()); });
            shared->Changed();
        }
        Log(event, live->room.Name(), actor, account);
    }

    // On the strand: where another instance finds the seat when the player comes back there.
    void RecordSeat(const LiveRoom& live, std::int64_t account, const std::string& session,
                    int actor) {
        if (!shared) {
            return;
        }
        TryShared([&](SharedRooms& rooms) {
            rooms.WriteSeat(account, {rooms.Self(), live.room.Name(), live.room.Chat(), session,
                                      actor, live.room.MaxPlayers()});
        });
        shared->Changed();
    }

    void Drop(const std::shared_ptr<PlayerSession>& session, const SessionLink* link) {
        if (!session->Detach(link)) {
            return;
        }
        if (const auto live = session->Room()) {
            Log("drop", live->room.Name(), session->Actor(), session->Account());
        }
        // What the connection had still to write is now kept for the player's return too.
        if (!session->ReplayWithinBounds()) {
            return Lapse(session);
        }
        auto timer = std::make_shared<net::steady_timer>(context, settings.seatTime);
        {
            std::lock_guard lock(mutex);
            seatTimers[session.get()] = timer;
        }
        timer->async_wait([this, weak = std::weak_ptr(session)](boost::system::error_code error) {
            const auto session = weak.lock();
            if (!error && session && !session->Link()) {
                Lapse(session);
            }
        });
    }

    void Lapse(const std::shared_ptr<PlayerSession>& session) {
        if (!EndSession(session)) {
            return;
        }
        Leave(session, std::nullopt, "lapse");
        if (auto link = session->Link()) {
            session->Detach(link.get());
            link->Close(kCloseTooSlow);
        }
    }

    // Forgets the session; false when it was already forgotten.
    bool EndSession(const std::shared_ptr<PlayerSession>& session) {
        std::lock_guard lock(mutex);
        const auto found = sessions.find(session->Account());
        if (found == sessions.end() || found->second != session) {
            return false;
        }
        sessions.erase(found);
        seatTimers.erase(session.get());
        session->End();
        return true;
    }

    // The session's connection was taken over elsewhere: it ends without leaving its seat.
    void EndTakenOver(const std::shared_ptr<PlayerSession>& session) {
        session->TakeRoom();
        if (EndSession(session)) {
            if (auto link = session->Link()) {
                session->Detach(link.get());
                link->Close(kCloseTakenOver);
            }
        }
    }

    void CancelSeatTimer(const PlayerSession* session) {
        const auto found = seatTimers.find(session);
        if (found != seatTimers.end()) {
            found->second->cancel();
            seatTimers.erase(found);
        }
    }

    // A room operation of the session, on its room's strand or to the instance that holds it.
    void InRoom(const std::shared_ptr<PlayerSession>& session, const ClientMessage& message,
                std::string_view text) {
        auto live = session->Room();
        if (!live) {
            return session->Refuse({"not_in_room", "not in a room", message.seq});
        }
        if (!live->owner.empty()) {
            return bus->Send(live->owner, AboutRoom("op", live->room)
                                              .Add(session->Account())
                                              .Add(message.seq.value_or(0))
                                              .Add(text)
                                              .Take());
        }
        OnStrand(live, [live, session, message] { live->room.Apply(*session, message); });
    }

    void Nick(const std::shared_ptr<PlayerSession>& session, const std::string& nick) {
        auto live = session->Room();
        if (live && !live->owner.empty()) {
            return bus->Send(
                live->owner,
                AboutRoom("nick", live->room).Add(session->Account()).Add(nick).Take());
        }
        ClientMessage message;
        message.type = ClientType::Nick;
        message.nick = nick;
        InRoom(session, message, {});
    }

    // ---- Rooms across instances ----

    // The room of this instance of that name and chat, under the mutex.
    std::shared_ptr<LiveRoom> OwnedRoom(std::string_view name, std::string_view chat) const {
        const auto found = rooms.find(std::string(name));
        if (found == rooms.end() || found->second->room.Chat() != chat) {
            return nullptr;
        }
        return found->second;
    }

    // On the strand: the account's member seated through `from`, if it is.
    static std::shared_ptr<RemoteMember> RemoteOf(LiveRoom& live, std::int64_t account,
                                                  const std::string& from) {
        const auto found = live.remotes.find(account);
        if (found == live.remotes.end() || found->second->Instance() != from) {
            return nullptr;
        }
        return found->second;
    }

    std::vector<SharedRooms::Listing> Listings() {
        std::lock_guard lock(mutex);
        std::vector<SharedRooms::Listing> listings;
        for (const auto& [name, live] : rooms) {
            listings.push_back({"", name, live->room.Chat(), live->seats, live->room.MaxPlayers()});
        }
        return listings;
    }

    // A hello on this instance for an account it has no session of: when the account holds a
    // seat through another instance (its connection was there, or that instance died), this
    // instance takes the session over and the room's owner moves the seat here. With the
    // session the client names, the session resumes: the numbering goes on where the client
    // is, and the client sends again what the old instance did not acknowledge (the owner
    // applies each message once); the room is sent again as `joined`. Otherwise it starts over
    // on the seat, as any takeover does. None when there is no seat to take.
    std::shared_ptr<PlayerSession> TakeSeat(std::int64_t account, const ClientMessage& hello,
                                            const std::shared_ptr<SessionLink>& link,
                                            std::string& welcome) {
        std::optional<SharedRooms::Seat> seat;
        TryShared([&](SharedRooms& rooms) { seat = rooms.ReadSeat(account); });
        if (!seat) {
            return nullptr;
        }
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
                live =
                    std::make_shared<LiveRoom>(seat->name, seat->maxPlayers, settings,
                                               net::make_strand(context), seat->chat, seat->owner);
            }
            session->SetRoom(live);
            session->SetActor(live.get(), seat->actor);
            sessions[account] = session;
        }
        if (live->owner.empty()) {
            std::promise<std::optional<std::int64_t>> moved;
            OnStrand(live, [&] {
                moved.set_value(
                    MoveSeat(live, account, shared->Self(), session, resumed, hello.nick));
            });
            const auto applied = moved.get_future().get();
            if (!applied) {
                session->TakeRoom();
                welcome = encode::Welcome(session->Id(), false, 0, 0);
                return session;
            }
            session->Receive(resumed ? *applied : 0);
        } else {
            bus->Send(live->owner, AboutRoom("move", live->room)
                                       .Add(account)
                                       .Add(session->Id())
                                       .Add(hello.nick)
                                       .Add(resumed ? 1 : 0)
                                       .Take());
        }
        Log("rejoin", live->room.Name(), session->Actor(), account);
        welcome =
            encode::Welcome(session->Id(), resumed, session->LastReceived(), session->Actor());
        return session;
    }

    // On the owner's strand: the account's seat goes to its connection on `to` (`local` when
    // that is this instance), with the same actor number, properties and objects; the old
    // instance forgets its session without leaving. The new member gets the room as `joined`.
    // Answers what the room had applied of the player's messages; none when the seat is gone.
    std::optional<std::int64_t> MoveSeat(const std::shared_ptr<LiveRoom>& live,
                                         std::int64_t account, const std::string& to,
                                         const std::shared_ptr<PlayerSession>& local, bool resumed,
                                         const std::string& nick,
                                         const std::string& sessionId = {}) {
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
        RecordSeat(*live, account, local ? local->Id() : sessionId, actor);
        return applied;
    }

    void Receive(const std::string& from, std::string_view payload) {
        WireReader reader(payload);
        const auto kind = reader.Next();
        const auto name = reader.Next();
        const auto chat = reader.Next();
        if (!kind || !name || !chat) {
            return;
        }
        if (*kind == "events") {
            return Events(from, *name, *chat, reader);
        }
        if (*kind == "resync") {
            return Resync(from);
        }
        const auto account = reader.NextNumber();
        if (!account) {
            return;
        }
        if (*kind == "forget") {
            return Forget(from, *chat, *account);
        }
        std::shared_ptr<LiveRoom> live;
        {
            std::lock_guard lock(mutex);
            live = OwnedRoom(*name, *chat);
            if (live && *kind == "join") {
                if (live->seats >= live->room.MaxPlayers()) {
                    live.reset();
                } else {
                    ++live->seats;
                }
            }
        }
        const std::string room(*name);
        const std::string channel(*chat);
        if (*kind == "join") {
            const auto session = reader.Next();
            const auto nick = reader.Next();
            if (!live) {
                return Answer(from, room, channel, *account, {{Kind::Refused, ""}});
            }
            return OnStrand(live, [this, live, from, account = *account,
                                   session = std::string(session.value_or("")),
                                   nick = std::string(nick.value_or(""))] {
                if (live->remotes.contains(account)) {
                    std::lock_guard lock(mutex);
                    --live->seats;
                    live->outbox.Add(from, Kind::Refused, "", account);
                    return;
                }
                auto member = std::make_shared<RemoteMember>(from, account, session, live->outbox);
                live->remotes[account] = member;
                const int actor = live->room.Join(member, nick);
                member->Tell(Kind::Seated, std::to_string(actor));
                Log("join", live->room.Name(), actor, account);
                RecordSeat(*live, account, session, actor);
            });
        }
        if (!live) {
            // The room is gone: the player is told it is not in it any more.
            if (*kind == "op") {
                return Answer(from, room, channel, *account,
                              {{Kind::Refuse, EncodeRefusal({"not_in_room", "not in a room",
                                                             reader.NextNumber()})},
                               {Kind::Unseated, ""}});
            }
            if (*kind == "move") {
                return Answer(from, room, channel, *account,
                              {{Kind::Deliver, encode::Left("seat lapsed")}, {Kind::Unseated, ""}});
            }
            return;
        }
        if (*kind == "op") {
            const auto seq = reader.NextNumber();
            const auto text = reader.Next();
            return OnStrand(live, [this, live, from, account = *account, seq = seq.value_or(0),
                                   text = std::string(text.value_or(""))] {
                const auto member = RemoteOf(*live, account, from);
                if (!member) {
                    live->outbox.Add(from, Kind::Refuse,
                                     EncodeRefusal({"not_in_room", "not in a room", seq}), account);
                    live->outbox.Add(from, Kind::Unseated, "", account);
                    return;
                }
                if (seq <= member->lastApplied) {
                    return;  // sent again after the seat moved, and applied before
                }
                member->lastApplied = seq;
                auto decoded = DecodeClientMessage(text, settings);
                if (const auto* message = std::get_if<ClientMessage>(&decoded)) {
                    live->room.Apply(*member, *message);
                }
            });
        }
        if (*kind == "nick") {
            const auto nick = reader.Next();
            return OnStrand(
                live, [live, from, account = *account, nick = std::string(nick.value_or(""))] {
                    if (const auto member = RemoteOf(*live, account, from)) {
                        ClientMessage rename;
                        rename.type = ClientType::Nick;
                        rename.nick = nick;
                        live->room.Apply(*member, rename);
                    }
                });
        }
        if (*kind == "voice") {
            const auto frame = reader.Next();
            return OnStrand(
                live, [live, from, account = *account, frame = std::string(frame.value_or(""))] {
                    if (const auto member = RemoteOf(*live, account, from)) {
                        live->room.RelayVoice(*member, frame);
                    }
                });
        }
        if (*kind == "leave") {
            const auto reason = reader.Next();
            const auto event = reader.Next();
            return OnStrand(live, [this, live, from, account = *account,
                                   reason = std::string(reason.value_or("")),
                                   event = std::string(event.value_or("leave"))] {
                const auto member = RemoteOf(*live, account, from);
                if (!member) {
                    return;
                }
                live->remotes.erase(account);
                RemoveSeat(live, *member, account,
                           reason.empty() ? std::nullopt : std::optional<std::string_view>(reason),
                           event);
            });
        }
        if (*kind == "move") {
            const auto session = reader.Next();
            const auto nick = reader.Next();
            const auto resumed = reader.NextNumber();
            return OnStrand(
                live,
                [this, live, from, account = *account, session = std::string(session.value_or("")),
                 nick = std::string(nick.value_or("")), resumed = resumed.value_or(0) == 1] {
                    if (!MoveSeat(live, account, from, nullptr, resumed, nick, session)) {
                        live->outbox.Add(from, Kind::Deliver, encode::Left("seat lapsed"), account);
                        live->outbox.Add(from, Kind::Unseated, "", account);
                    }
                });
        }
    }

    // What a room of `from` sent this instance's players, in the room's order.
    void Events(const std::string& from, std::string_view name, std::string_view chat,
                WireReader& reader) {
        std::vector<std::int64_t> strays;
        RoomOutbox::Read(reader, [&](Kind kind, std::string_view body,
                                     const std::vector<std::int64_t>& accounts) {
            const Body delivered = (kind == Kind::Deliver || kind == Kind::Voice)
                                       ? Message(std::string(body))
                                       : nullptr;
            for (const std::int64_t account : accounts) {
                std::shared_ptr<PlayerSession> session;
                {
                    std::lock_guard lock(mutex);
                    if (const auto found = sessions.find(account); found != sessions.end()) {
                        session = found->second;
                    }
                }
                const auto live = session ? session->Room() : nullptr;
                const bool seated = live && live->owner == from && live->room.Chat() == chat;
                if ((kind == Kind::Deliver || kind == Kind::Seated) && !seated) {
                    strays.push_back(account);
                }
                if (!session) {
                    continue;
                }
                switch (kind) {
                    case Kind::Deliver:
                        session->Deliver(delivered);
                        break;
                    case Kind::Voice:
                        if (seated) {
                            session->DeliverVoice(delivered);
                        }
                        break;
                    case Kind::Refuse:
                        if (const auto error = DecodeRefusal(body)) {
                            session->Refuse(*error);
                        }
                        break;
                    case Kind::Seated:
                        if (seated) {
                            int actor = 0;
                            std::from_chars(body.data(), body.data() + body.size(), actor);
                            session->SetActor(live.get(), actor);
                            session->RoomResent();
                        }
                        break;
                    case Kind::Refused:
                        if (seated && session->Actor() == 0 && Unseat(session, live)) {
                            session->Send(Message(encode::JoinFailed("join_random", kNoOpenRoom)));
                        }
                        break;
                    case Kind::Unseated:
                        if (seated) {
                            Unseat(session, live);
                        }
                        break;
                }
            }
        });
        // Players the room holds but this instance does not seat there (a leave crossed the
        // room's message, or was lost): the room lets them go, once each.
        std::sort(strays.begin(), strays.end());
        strays.erase(std::unique(strays.begin(), strays.end()), strays.end());
        for (const std::int64_t account : strays) {
            bus->Send(from, WireWriter()
                                .Add("leave")
                                .Add(name)
                                .Add(chat)
                                .Add(account)
                                .Add("")
                                .Add("leave")
                                .Take());
        }
    }

    // Takes the session out of the room, unless it has moved on meanwhile.
    bool Unseat(const std::shared_ptr<PlayerSession>& session,
                const std::shared_ptr<LiveRoom>& live) {
        std::lock_guard lock(mutex);
        if (session->Room() != live) {
            return false;
        }
        session->TakeRoom();
        return true;
    }

    // The seat of the account moved to another instance: this one's session ends, seat kept.
    void Forget(const std::string& from, std::string_view chat, std::int64_t account) {
        std::shared_ptr<PlayerSession> session;
        {
            std::lock_guard lock(mutex);
            const auto found = sessions.find(account);
            if (found == sessions.end()) {
                return;
            }
            const auto live = found->second->Room();
            if (!live || live->owner != from || live->room.Chat() != chat) {
                return;
            }
            session = found->second;
        }
        Log("moved", session->Room()->room.Name(), session->Actor(), account);
        EndTakenOver(session);
    }

    // Messages between this instance and `from` were lost. What `from` sent this instance's
    // rooms may be missing, and so may what its rooms sent this instance's players: the rooms
    // on either side send their players from the other again as `joined` (and state, rather
    // than history, is what they resume), and joins waiting on an answer from `from` fail.
    void Gap(const std::string& from) {
        Resync(from);
        std::vector<std::pair<std::shared_ptr<PlayerSession>, std::shared_ptr<LiveRoom>>> waiting;
        {
            std::lock_guard lock(mutex);
            for (const auto& [account, session] : sessions) {
                const auto live = session->Room();
                if (live && live->owner == from && session->Actor() == 0) {
                    waiting.emplace_back(session, live);
                }
            }
        }
        for (const auto& [session, live] : waiting) {
            if (Unseat(session, live)) {
                session->Send(Message(encode::JoinFailed("join_random", kNoOpenRoom)));
            }
        }
        bus->Send(from, WireWriter().Add("resync").Add("").Add("").Take());
    }

    // Every player of this instance's rooms seated through `instance` gets its room again.
    void Resync(const std::string& instance) {
        for (const auto& live : OwnedRooms()) {
            OnStrand(live, [live, instance] {
                for (const auto& [account, member] : live->remotes) {
                    if (member->Instance() == instance) {
                        member->Tell(Kind::Seated, std::to_string(live->room.ActorOf(*member)));
                        live->room.SendRoom(*member);
                    }
                }
            });
        }
    }

    std::vector<std::shared_ptr<LiveRoom>> OwnedRooms() {
        std::lock_guard lock(mutex);
        std::vector<std::shared_ptr<LiveRoom>> owned;
        for (const auto& [name, live] : rooms) {
            owned.push_back(live);
        }
        return owned;
    }

    // Once a second. A player of this instance's rooms whose instance is gone keeps the seat
    // for the seat time, to come back through another instance; a player of this instance in
    // a room of an instance that is gone has left it.
    void InstancesAlive(const std::set<std::string>& live) {
        for (const auto& owned : OwnedRooms()) {
            OnStrand(owned, [this, owned] {
                const auto now = std::chrono::steady_clock::now();
                std::vector<std::shared_ptr<RemoteMember>> lapsed;
                for (const auto& [account, member] : owned->remotes) {
                    if (shared->Live(member->Instance())) {
                        member->orphanedSince.reset();
                    } else if (!member->orphanedSince) {
                        member->orphanedSince = now;
                    } else if (now - *member->orphanedSince >= settings.seatTime) {
                        lapsed.push_back(member);
                    }
                }
                for (const auto& member : lapsed) {
                    owned->remotes.erase(member->Account());
                    RemoveSeat(owned, *member, member->Account(), std::nullopt, "lapse");
                }
            });
        }
        std::vector<std::pair<std::shared_ptr<PlayerSession>, std::shared_ptr<LiveRoom>>> stranded;
        {
            std::lock_guard lock(mutex);
            for (const auto& [account, session] : sessions) {
                const auto room = session->Room();
                if (room && !room->owner.empty() && !live.contains(room->owner)) {
                    stranded.emplace_back(session, room);
                }
            }
        }
        for (const auto& [session, room] : stranded) {
            const int actor = session->Actor();
            if (!Unseat(session, room)) {
                continue;
            }
            Log("closed", room->room.Name(), actor, session->Account());
            session->Send(Message(actor == 0 ? encode::JoinFailed("join_random", kNoOpenRoom)
                                             : encode::Left("closed")));
        }
    }

    // With the room threads stopped: the players of this instance's rooms connected through
    // other instances hear that they left, and what Redis holds of the rooms goes.
    void EndSharedRooms() {
        shared->Stop();
        std::lock_guard lock(mutex);
        for (const auto& [name, live] : rooms) {
            for (const auto& [account, member] : live->remotes) {
                live->room.Leave(*member, "closed");
                member->Tell(Kind::Unseated, "");
                TryShared([&](SharedRooms& rooms) { rooms.EraseSeat(account, live->room.Chat()); });
            }
            live->remotes.clear();
            Flush(*live);
            TryShared([&](SharedRooms& rooms) { rooms.Release(name); });
        }
        for (const auto& [account, session] : sessions) {
            const auto live = session->Room();
            if (live && live->owner.empty()) {
                TryShared([&](SharedRooms& rooms) { rooms.EraseSeat(account, live->room.Chat()); });
            }
        }
    }

    RoomSettings settings;
    LogSink log;
    Authenticator authenticate;
    net::io_context context;
    net::executor_work_guard<net::io_context::executor_type> work;
    std::vector<std::thread> threads;
    InstanceBus* bus;

    std::mutex mutex;
    std::unordered_map<std::int64_t, std::shared_ptr<PlayerSession>> sessions;  // by account
    std::map<std::string, std::shared_ptr<LiveRoom>> rooms;  // those of this instance
    std::unordered_map<const PlayerSession*, std::shared_ptr<net::steady_timer>> seatTimers;
    std::atomic<bool> stopped = false;
    // Last, so that its thread stops before what it calls goes.
    std::unique_ptr<SharedRooms> shared;
};

RoomService::RoomService(RoomSettings settings, LogSink log, Authenticator authenticate,
                         InstanceBus* bus)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(log), std::move(authenticate),
                                   bus)) {}

RoomService::~RoomService() {
    Stop();
}

const RoomSettings& RoomService::Settings() const {
    return impl_->settings;
}

std::optional<std::int64_t> RoomService::Authenticate(std::string_view authorization) const {
    return impl_->authenticate(authorization);
}

std::shared_ptr<PlayerSession> RoomService::Hello(std::int64_t account, const ClientMessage& hello,
                                                  const std::shared_ptr<SessionLink>& link,
                                                  std::string& welcome) {
    if (impl_->shared) {
        bool known = false;
        {
            std::lock_guard lock(impl_->mutex);
            known = impl_->sessions.contains(account);
        }
        if (!known) {
            if (auto session = impl_->TakeSeat(account, hello, link, welcome)) {
                return session;
            }
        }
    }
    std::shared_ptr<PlayerSession> session;
    std::shared_ptr<SessionLink> replaced;
    bool resumed = false;
    bool nickChanged = false;
    {
        std::lock_guard lock(impl_->mutex);
        auto& known = impl_->sessions[account];
        if (known && hello.session && *hello.session == known->Id()) {
            replaced = known->Resume(link, hello.ack.value_or(0));
            resumed = true;
        } else if (known) {
            // Another connection of the account, without this session: it takes the seat.
            replaced = known->StartOver(link, NewSessionId());
        } else {
            known = impl_->NewSession(account, hello.nick, NewSessionId());
            known->Resume(link, 0);
        }
        session = known;
        impl_->CancelSeatTimer(session.get());
        nickChanged = session->Nick() != hello.nick;
        session->SetNick(hello.nick);
    }
    const auto live = session->Room();
    if (live) {
        impl_->Log("rejoin", live->room.Name(), session->Actor(), account);
        if (resumed) {
            if (nickChanged) {
                impl_->Nick(session, hello.nick);
            }
        } else if (!live->owner.empty()) {
            // The room's owner sends the room again (and takes the nick with it).
            impl_->bus->Send(live->owner, AboutRoom("move", live->room)
                                              .Add(account)
                                              .Add(session->Id())
                                              .Add(hello.nick)
                                              .Add(0)
                                              .Take());
        } else {
            impl_->OnStrand(live, [live, session] {
                session->RoomResent();
                live->room.SendRoom(*session);
            });
            if (nickChanged) {
                impl_->Nick(session, hello.nick);
            }
        }
    }
    welcome = encode::Welcome(session->Id(), resumed, session->LastReceived(), session->Actor());
    if (replaced) {
        replaced->Close(kCloseTakenOver);
    }
    return session;
}

void RoomService::Handle(const std::shared_ptr<PlayerSession>& session,
                         const ClientMessage& message, std::string_view text) {
    switch (message.type) {
        case ClientType::JoinRandom:
        case ClientType::Create:
            return impl_->Join(session, message);
        case ClientType::Leave:
            if (!impl_->Leave(session, "left", "leave")) {
                session->Refuse({"not_in_room", "not in a room", message.seq});
            }
            return;
        case ClientType::Nick:
            session->SetNick(message.nick);
            if (session->Room()) {
                impl_->Nick(session, message.nick);
            }
            return;
        case ClientType::RoomProps:
        case ClientType::PlayerProps:
        case ClientType::Rpc:
        case ClientType::Instantiate:
            return impl_->InRoom(session, message, text);
        case ClientType::Hello:
        case ClientType::Ack:
            return session->Refuse({"bad_args", "hello comes once, first", message.seq});
    }
}

void RoomService::Voice(const std::shared_ptr<PlayerSession>& session, const std::string& frame) {
    // Frames between rooms (a race with a join or a leave) are dropped.
    auto live = session->Room();
    if (!live) {
        return;
    }
    if (!live->owner.empty()) {
        return impl_->bus->Send(
            live->owner, AboutRoom("voice", live->room).Add(session->Account()).Add(frame).Take());
    }
    impl_->OnStrand(live, [live, session, frame] { live->room.RelayVoice(*session, frame); });
}

bool RoomService::Seated(std::int64_t account, std::string_view chat) const {
    {
        std::lock_guard lock(impl_->mutex);
        const auto found = impl_->sessions.find(account);
        if (found != impl_->sessions.end()) {
            const auto live = found->second->Room();
            if (live && live->room.Chat() == chat) {
                return true;
            }
        }
    }
    // The player's room connection may be on another instance.
    std::optional<SharedRooms::Seat> seat;
    return impl_->shared &&
           impl_->TryShared([&](SharedRooms& rooms) { seat = rooms.ReadSeat(account); }) && seat &&
           seat->chat == chat;
}

void RoomService::Dropped(const std::shared_ptr<PlayerSession>& session, const SessionLink* link) {
    impl_->Drop(session, link);
}

void RoomService::Closed(const std::shared_ptr<PlayerSession>& session, const SessionLink* link) {
    if (session->Detach(link) && impl_->EndSession(session)) {
        impl_->Leave(session, std::nullopt, "leave");
    }
}

void RoomService::Stop() {
    if (impl_->stopped.exchange(true)) {
        return;
    }
    impl_->work.reset();
    impl_->context.stop();
    for (std::thread& thread : impl_->threads) {
        thread.join();
    }
    if (impl_->shared) {
        impl_->EndSharedRooms();
    }
    // Rooms and their players hold each other; let go of both.
    std::lock_guard lock(impl_->mutex);
    for (auto& [account, session] : impl_->sessions) {
        session->End();
        session->TakeRoom();
    }
    impl_->sessions.clear();
    impl_->rooms.clear();
    impl_->seatTimers.clear();
}

void RoomService::Receive(const std::string& from, std::string_view payload) {
    if (!impl_->stopped && impl_->bus) {
        impl_->Receive(from, payload);
    }
}

void RoomService::Gap(const std::string& from) {
    if (!impl_->stopped && impl_->bus) {
        impl_->Gap(from);
    }
}

}  // namespace fairo::server
