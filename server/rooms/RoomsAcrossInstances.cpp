// The rooms across instances: what the instance bus brings (players of other instances in this
// instance's rooms, and what other instances' rooms send this instance's players), what goes
// out to it, lost messages, and instances that come and go.
#include "rooms/RoomServiceImpl.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "rooms/RoomProtocol.h"

namespace fairo::server {

// Sends what one room has queued for other instances. Name and chat go with it, because Events
// over there matches the chat against the room its player sits in. Without a bus nothing is sent.
void RoomService::Impl::Flush(LiveRoom& live) {
    if (bus && !live.outbox.Empty()) {
        live.outbox.Flush(
            live.room.Name(), live.room.Chat(),
            [this](const std::string& to, std::string payload) { bus->Send(to, payload); });
    }
}

// Answers one account when there is no seat, and perhaps no room, to answer from: a throwaway
// outbox takes the place of a room's own, so the other side reads the reply as ordinary room
// events. The bus must exist; RoomService::Receive checks that.
void RoomService::Impl::Answer(const std::string& to, const std::string& room,
                               const std::string& chat, std::int64_t account,
                               std::vector<std::pair<Kind, std::string>> entries) {
    RoomOutbox outbox;
    for (auto& [kind, body] : entries) {
        outbox.Add(to, kind, std::move(body), account);
    }
    outbox.Flush(room, chat, [this](const std::string& instance, std::string payload) {
        bus->Send(instance, payload);
    });
}

// The caller holds the mutex. The name alone is not enough: a message meant for another room that
// had this name must find nothing, so the chat has to match too.
std::shared_ptr<LiveRoom> RoomService::Impl::OwnedRoom(std::string_view name,
                                                       std::string_view chat) const {
    const auto found = rooms.find(std::string(name));
    if (found == rooms.end() || found->second->room.Chat() != chat) {
        return nullptr;
    }
    return found->second;
}

// Called on the room's strand. The instance must match because a seat can move: once account 7 has
// gone from instance A to B, a late leave or message from A finds null here and cannot touch the
// seat B now holds.
std::shared_ptr<RemoteMember> RoomService::Impl::RemoteOf(LiveRoom& live, std::int64_t account,
                                                          const std::string& from) {
    const auto found = live.remotes.find(account);
    if (found == live.remotes.end() || found->second->Instance() != from) {
        return nullptr;
    }
    return found->second;
}

// Counts come from live->seats, which includes seats RemoteJoin has reserved but not yet filled on
// the strand. The instance field stays empty, since these rooms are this instance's own.
std::vector<SharedRooms::Listing> RoomService::Impl::Listings() {
    std::lock_guard lock(mutex);
    std::vector<SharedRooms::Listing> listings;
    for (const auto& [name, live] : rooms) {
        listings.push_back({"", name, live->room.Chat(), live->seats, live->room.MaxPlayers()});
    }
    return listings;
}

// Copies the pointers so that callers can post to the strands without holding the mutex, and a
// room removed meanwhile lives until they are done.
std::vector<std::shared_ptr<LiveRoom>> RoomService::Impl::OwnedRooms() {
    std::lock_guard lock(mutex);
    std::vector<std::shared_ptr<LiveRoom>> owned;
    for (const auto& [name, live] : rooms) {
        owned.push_back(live);
    }
    return owned;
}

// A payload is kind, name and chat, then an account for kinds other than events and resync, then
// fields the handler reads in its own order, such as "join", name, chat, 7, session, nick. The
// reader is passed on where it stands, so the order of reads here must match the sender's order of
// writes. Short payloads and unknown kinds are dropped.
void RoomService::Impl::Receive(const std::string& from, std::string_view payload) {
    WireReader reader(payload);
    const auto kind = reader.Next();
    const auto name = reader.Next();
    const auto chat = reader.Next();
    if (!kind || !name || !chat) {
        return;
    }
    // These two are handled before the account is read, because they carry none in that place:
    // events name their accounts one by one, and resync concerns a whole instance.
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
    // Forget and join skip the room lookup below: a forget is about a room the sender owns, and a
    // join has to find the room and reserve its seat under one lock.
    if (*kind == "forget") {
        return Forget(from, *chat, *account);
    }
    if (*kind == "join") {
        return RemoteJoin(from, *name, *chat, *account, reader);
    }
    std::shared_ptr<LiveRoom> live;
    {
        std::lock_guard lock(mutex);
        live = OwnedRoom(*name, *chat);
    }
    if (!live) {
        return RoomGone(from, *kind, *name, *chat, *account, reader);
    }
    if (*kind == "op") {
        return RemoteOp(from, live, *account, reader);
    }
    if (*kind == "nick") {
        return RemoteNick(from, live, *account, reader);
    }
    if (*kind == "voice") {
        return RemoteVoice(from, live, *account, reader);
    }
    if (*kind == "leave") {
        return RemoteLeave(from, live, *account, reader);
    }
    if (*kind == "move") {
        return RemoteMove(from, live, *account, reader);
    }
}

// The seat is reserved under the mutex before the strand runs, so two joins cannot both get the
// last one: with 4 places and 3 taken, the first raises seats to 4 and the second is refused.
void RoomService::Impl::RemoteJoin(const std::string& from, std::string_view name,
                                   std::string_view chat, std::int64_t account,
                                   WireReader& reader) {
    std::shared_ptr<LiveRoom> live;
    {
        std::lock_guard lock(mutex);
        live = OwnedRoom(name, chat);
        if (live) {
            if (live->seats >= live->room.MaxPlayers()) {
                // A full room is treated as a missing one from here on; both end in the same
                // refusal.
                live.reset();
            } else {
                ++live->seats;
            }
        }
    }
    const auto session = reader.Next();
    const auto nick = reader.Next();
    if (!live) {
        return Answer(from, std::string(name), std::string(chat), account, {{Kind::Refused, ""}});
    }
    // The fields are copied into strings because the reader's views point into the payload, which
    // need not outlive this call, while the strand may run later.
    OnStrand(live, [this, live, from, account, session = std::string(session.value_or("")),
                    nick = std::string(nick.value_or(""))] {
        // The account already sits here through some instance. The seat reserved above is given
        // back, or the room would count one player too many for good.
        if (live->remotes.contains(account)) {
            std::lock_guard lock(mutex);
            --live->seats;
            live->outbox.Add(from, Kind::Refused, "", account);
            return;
        }
        auto member = std::make_shared<RemoteMember>(from, account, session, live->outbox);
        live->remotes[account] = member;
        const int actor = live->room.Join(member, nick);
        // The number travels as text; Events on the other side parses it and sets it as the
        // session's actor, which ends the wait of a player who is joining.
        member->Tell(Kind::Seated, std::to_string(actor));
        Log("join", live->room.Name(), actor, account);
        RecordSeat(*live, account, session, actor);
    });
}

// Answers just the two kinds whose sender would otherwise go on believing in the seat. An op is
// refused under its own sequence number, the first field after the account, and a move is told the
// seat lapsed; both then unseat the player. Nick, voice and leave get no answer.
void RoomService::Impl::RoomGone(const std::string& from, std::string_view kind,
                                 std::string_view name, std::string_view chat, std::int64_t account,
                                 WireReader& reader) {
    if (kind == "op") {
        return Answer(
            from, std::string(name), std::string(chat), account,
            {{Kind::Refuse, EncodeRefusal({"not_in_room", "not in a room", reader.NextNumber()})},
             {Kind::Unseated, ""}});
    }
    if (kind == "move") {
        return Answer(from, std::string(name), std::string(chat), account,
                      {{Kind::Deliver, encode::Left("seat lapsed")}, {Kind::Unseated, ""}});
    }
}

void RoomService::Impl::RemoteOp(const std::string& from, const std::shared_ptr<LiveRoom>& live,
                                 std::int64_t account, WireReader& reader) {
    const auto seq = reader.NextNumber();
    const auto text = reader.Next();
    OnStrand(live, [this, live, from, account, seq = seq.value_or(0),
                    text = std::string(text.value_or(""))] {
        const auto member = RemoteOf(*live, account, from);
        if (!member) {
            // No seat for this account at that instance: the message is refused by its number, and
            // Unseated makes the other side drop the seat it still shows.
            live->outbox.Add(from, Kind::Refuse,
                             EncodeRefusal({"not_in_room", "not in a room", seq}), account);
            live->outbox.Add(from, Kind::Unseated, "", account);
            return;
        }
        if (seq <= member->lastApplied) {
            return;  // sent again after the seat moved, and applied before
        }
        // Raised before decoding, so a text that does not decode is used up as well. With
        // lastApplied at 41, number 41 is skipped above, while 42 gets here and makes it 42.
        member->lastApplied = seq;
        auto decoded = DecodeClientMessage(text, settings);
        if (const auto* message = std::get_if<ClientMessage>(&decoded)) {
            live->room.Apply(*member, *message);
        }
    });
}

// Turned into a client's Nick message so that it passes through the same Apply as a rename by a
// player. It has no sequence number and leaves lastApplied alone.
void RoomService::Impl::RemoteNick(const std::string& from, const std::shared_ptr<LiveRoom>& live,
                                   std::int64_t account, WireReader& reader) {
    const auto nick = reader.Next();
    OnStrand(live, [live, from, account, nick = std::string(nick.value_or(""))] {
        if (const auto member = RemoteOf(*live, account, from)) {
            ClientMessage rename;
            rename.type = ClientType::Nick;
            rename.nick = nick;
            live->room.Apply(*member, rename);
        }
    });
}

// Voice is not numbered, and a frame from an account without a seat here is dropped with no
// answer.
void RoomService::Impl::RemoteVoice(const std::string& from, const std::shared_ptr<LiveRoom>& live,
                                    std::int64_t account, WireReader& reader) {
    const auto frame = reader.Next();
    OnStrand(live, [live, from, account, frame = std::string(frame.value_or(""))] {
        if (const auto member = RemoteOf(*live, account, from)) {
            live->room.RelayVoice(*member, frame);
        }
    });
}

void RoomService::Impl::RemoteLeave(const std::string& from, const std::shared_ptr<LiveRoom>& live,
                                    std::int64_t account, WireReader& reader) {
    const auto reason = reader.Next();
    const auto event = reader.Next();
    OnStrand(live, [this, live, from, account, reason = std::string(reason.value_or("")),
                    event = std::string(event.value_or("leave"))] {
        const auto member = RemoteOf(*live, account, from);
        // A leave may come twice, for example from the player and again from Events as a stray, so
        // a missing member is normal and must not remove a second seat.
        if (!member) {
            return;
        }
        live->remotes.erase(account);
        // An empty reason on the wire stands for none. The member was taken out of remotes just
        // above, but the local pointer keeps it alive for this call.
        RemoveSeat(live, *member, account,
                   reason.empty() ? std::nullopt : std::optional<std::string_view>(reason), event);
    });
}

void RoomService::Impl::RemoteMove(const std::string& from, const std::shared_ptr<LiveRoom>& live,
                                   std::int64_t account, WireReader& reader) {
    const auto session = reader.Next();
    const auto nick = reader.Next();
    const auto resumed = reader.NextNumber();
    OnStrand(live, [this, live, from, account, session = std::string(session.value_or("")),
                    nick = std::string(nick.value_or("")), resumed = resumed.value_or(0) == 1] {
        // The null session tells MoveSeat that the player is not on this instance, so it seats a
        // RemoteMember for the sender. Without a result there was no seat to move, and the player
        // is told so and unseated.
        if (!MoveSeat(live, account, from, nullptr, resumed, nick, session)) {
            live->outbox.Add(from, Kind::Deliver, encode::Left("seat lapsed"), account);
            live->outbox.Add(from, Kind::Unseated, "", account);
        }
    });
}

// The receiving end of another instance's outbox: each event is handed to the sessions it names.
// The mutex is held just for the lookup, since Unseat below locks it again itself.
void RoomService::Impl::Events(const std::string& from, std::string_view name,
                               std::string_view chat, WireReader& reader) {
    std::vector<std::int64_t> strays;
    RoomOutbox::Read(reader, [&](Kind kind, std::string_view body,
                                 const std::vector<std::int64_t>& accounts) {
        // Built once per event and shared by its recipients. The other kinds do not pass their
        // body on as a frame, so they get null.
        const Body delivered =
            (kind == Kind::Deliver || kind == Kind::Voice) ? Message(std::string(body)) : nullptr;
        for (const std::int64_t account : accounts) {
            std::shared_ptr<PlayerSession> session;
            {
                std::lock_guard lock(mutex);
                if (const auto found = sessions.find(account); found != sessions.end()) {
                    session = found->second;
                }
            }
            const auto live = session ? session->Room() : nullptr;
            // Both parts matter: the owner must be the sender and the chat must be that of the
            // room, or a late event of a room the player has left would act on the next one.
            const bool seated = live && live->owner == from && live->room.Chat() == chat;
            // Deliver and Seated show that the room still counts the player in, so an account not
            // seated there is noted as a stray. This comes before the session check, because an
            // account without a session is a stray too.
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
                        // Stays 0 if the body is not a number, and 0 is what a player still
                        // waiting for a seat has.
                        int actor = 0;
                        std::from_chars(body.data(), body.data() + body.size(), actor);
                        session->SetActor(live.get(), actor);
                        session->RoomResent();
                    }
                    break;
                case Kind::Refused:
                    // Applies to a join still waiting, with actor 0. A player who already has a
                    // number keeps the seat, and the result of Unseat makes sure that a join
                    // already ended elsewhere is not reported as failed again.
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
    // Works because of the sort before it: {7, 3, 7} becomes {3, 7, 7} and then {3, 7}, so 7 is
    // sent one leave.
    strays.erase(std::unique(strays.begin(), strays.end()), strays.end());
    for (const std::int64_t account : strays) {
        // The last two fields are the reason, empty for none, and the event, in the order
        // RemoteLeave reads them.
        bus->Send(
            from,
            WireWriter().Add("leave").Add(name).Add(chat).Add(account).Add("").Add("leave").Take());
    }
}

// Check and removal share one lock, so of two callers ending the same seat one gets true and tells
// the player; false means the session is no longer in that room.
bool RoomService::Impl::Unseat(const std::shared_ptr<PlayerSession>& session,
                               const std::shared_ptr<LiveRoom>& live) {
    std::lock_guard lock(mutex);
    if (session->Room() != live) {
        return false;
    }
    session->TakeRoom();
    return true;
}

// The room's owner has moved the seat to another instance, so the session here ends. Owner and
// chat are compared first, so that a late forget does not end a session that has since gone to
// another room.
void RoomService::Impl::Forget(const std::string& from, std::string_view chat,
                               std::int64_t account) {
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

// Messages from that instance were lost, in unknown number. Its players in rooms here are sent
// their state again, and it is asked to do the same for ours. A join still waiting for its owner
// fails now, since the answer may be among the lost; should the owner have seated the player after
// all, its next event finds a stray and Events sends the leave.
void RoomService::Impl::Gap(const std::string& from) {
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
    // Name and chat are empty but must be there, as Receive drops a payload with fewer than three
    // fields. The other side runs Resync and not Gap, so the two do not ask each other in circles.
    bus->Send(from, WireWriter().Add("resync").Add("").Add("").Take());
}

void RoomService::Impl::Resync(const std::string& instance) {
    for (const auto& live : OwnedRooms()) {
        OnStrand(live, [live, instance] {
            for (const auto& [account, member] : live->remotes) {
                if (member->Instance() == instance) {
                    // The number goes before the room, so the session knows its actor when the
                    // state arrives. It also uncovers strays: an instance that no longer seats the
                    // player answers with a leave.
                    member->Tell(Kind::Seated, std::to_string(live->room.ActorOf(*member)));
                    live->room.SendRoom(*member);
                }
            }
        });
    }
}

// Handles both sides of a lost instance. Its players in rooms here keep their seats for seatTime,
// in case it comes back; players here in its rooms lose theirs at once, because the room went with
// it.
void RoomService::Impl::InstancesAlive(const std::set<std::string>& live) {
    for (const auto& owned : OwnedRooms()) {
        OnStrand(owned, [this, owned] {
            const auto now = std::chrono::steady_clock::now();
            std::vector<std::shared_ptr<RemoteMember>> lapsed;
            for (const auto& [account, member] : owned->remotes) {
                // Asks for the current state and not the live argument, which belongs to the
                // caller and may be gone by the time the strand runs.
                if (shared->Live(member->Instance())) {
                    member->orphanedSince.reset();
                } else if (!member->orphanedSince) {
                    // The first pass that misses the instance just starts the clock. With a
                    // seatTime of 15 s the seat goes on the first pass at least 15 s later, and a
                    // return before that clears the time.
                    member->orphanedSince = now;
                } else if (now - *member->orphanedSince >= settings.seatTime) {
                    lapsed.push_back(member);
                }
            }
            // Removed in a second loop, since erasing from remotes inside the loop over it would
            // invalidate its iterator.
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
            // An empty owner marks a room of this instance, which cannot be stranded.
            if (room && !room->owner.empty() && !live.contains(room->owner)) {
                stranded.emplace_back(session, room);
            }
        }
    }
    for (const auto& [session, room] : stranded) {
        // Read before Unseat takes the room away; it decides below between a failed join (0) and a
        // closed room.
        const int actor = session->Actor();
        if (!Unseat(session, room)) {
            continue;
        }
        Log("closed", room->room.Name(), actor, session->Account());
        session->Send(Message(actor == 0 ? encode::JoinFailed("join_random", kNoOpenRoom)
                                         : encode::Left("closed")));
    }
}

void RoomService::Impl::EndSharedRooms() {
    // Comes before the lock: Stop joins the beat thread, and if that thread were waiting for this
    // mutex in a callback such as Listings, neither would go on.
    shared->Stop();
    std::lock_guard lock(mutex);
    for (const auto& [name, live] : rooms) {
        for (const auto& [account, member] : live->remotes) {
            live->room.Leave(*member, "closed");
            member->Tell(Kind::Unseated, "");
            TryShared([&](SharedRooms& rooms) { rooms.EraseSeat(account, live->room.Chat()); });
        }
        live->remotes.clear();
        // Sends the leaves and Unseated events queued above, before the name is given up.
        Flush(*live);
        TryShared([&](SharedRooms& rooms) { rooms.Release(name); });
    }
    for (const auto& [account, session] : sessions) {
        const auto live = session->Room();
        // Seats in rooms of other instances keep their records, which belong to the owner; the
        // player may return to them through another instance.
        if (live && live->owner.empty()) {
            TryShared([&](SharedRooms& rooms) { rooms.EraseSeat(account, live->room.Chat()); });
        }
    }
}

// The handlers use the bus without checking it, so both entry points, this and Gap, turn calls
// away when there is none or the service has stopped.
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
