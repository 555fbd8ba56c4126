// The rooms service itself: its public methods, and this instance's sessions and rooms: joins
// and creates, leaves, room operations, and the seats kept through drops until they lapse.
#include "rooms/RoomService.h"

#include <algorithm>

#include "rooms/RoomProtocol.h"
#include "rooms/RoomServiceImpl.h"
#include "security/Tokens.h"

namespace fairo::server {

namespace net = boost::asio;

namespace {

// Most requests take the same path: look up or change sessions and rooms under the mutex, then
// either post the work to the room's strand or, when the room names another instance as owner,
// send it there over the bus. A session enters through Hello, goes on through Handle and Voice,
// and ends by a close at once or by a drop whose seat timer runs out. The Redis steps made here
// run with the mutex released, so what was checked before one is checked again after it. Stop
// joins the room threads first and clears the shared state afterwards.
std::string Text(std::optional<std::string_view> field) {
    return field ? std::string(*field) : std::string();
}

}  // namespace

// Join also uses this for the random part of a new room's chat channel.
std::string NewSessionId() {
    return RandomHex(16);
}

// The work guard keeps context.run() from returning while no room has anything to do, so the
// threads last until Stop.
RoomService::Impl::Impl(RoomSettings settings, LogSink log, Authenticator authenticate,
                        InstanceBus* bus)
    : settings(std::move(settings)),
      log(std::move(log)),
      authenticate(std::move(authenticate)),
      work(net::make_work_guard(context)),
      bus(bus) {
    // A setting of 0 or less still starts one thread. The settings are read through this-> because
    // the parameter of the same name has been moved from.
    for (int i = 0; i < std::max(1, this->settings.threads); ++i) {
        threads.emplace_back([this] { context.run(); });
    }
    // `shared` stays null without a bus, and that is what the other methods test before any Redis
    // step.
    if (bus) {
        shared = std::make_unique<SharedRooms>(
            *bus, this->log, [this] { return Listings(); },
            [this](const std::set<std::string>& live) { InstancesAlive(live); });
    }
}

// A join of actor 2 on account 7 in room duel reads: rooms join room="duel" actor=2 account=7.
void RoomService::Impl::Log(std::string_view event, const std::string& room, int actor,
                            std::int64_t account) const {
    log("rooms " + std::string(event) + " room=\"" + room + "\" actor=" + std::to_string(actor) +
        " account=" + std::to_string(account));
}

std::shared_ptr<PlayerSession> RoomService::Impl::NewSession(std::int64_t account,
                                                             const std::string& nick,
                                                             std::string id) {
    return std::make_shared<PlayerSession>(
        account, std::move(id), nick, settings,
        [this](const std::shared_ptr<PlayerSession>& session, PlayerSession::Trouble trouble) {
            // An overflow costs the session its seat at once. Any other trouble costs only the
            // connection: the session is handled as dropped, so the player can still come back
            // within the seat time.
            if (trouble == PlayerSession::Trouble::Overflow) {
                Lapse(session);
            } else if (auto link = session->Link()) {
                Drop(session, link.get());
                link->Close(kCloseTooSlow);
            }
        });
}

// Works in two phases. Redis is asked first, without the mutex: a random join gathers the other
// instances' rooms, a create claims its name. Then, under the mutex, the session and the
// conditions are checked afresh, the room is chosen or made, and the seat is taken. Every way out
// that seats no one has to give a claimed name back.
void RoomService::Impl::Join(const std::shared_ptr<PlayerSession>& session,
                             const ClientMessage& message) {
    const bool random = message.type == ClientType::JoinRandom;
    const std::string_view op = random ? "join_random" : "create";
    std::string failure;
    std::string chat = kRoomChatPrefix + NewSessionId();
    bool claimed = false;
    std::vector<SharedRooms::Listing> others;
    if (shared && random) {
        // The result is ignored on purpose of the flow below: with Redis out of reach the list
        // stays empty and the choice falls among this instance's own rooms.
        TryShared([&](SharedRooms& rooms) { others = rooms.OtherRooms(); });
    } else if (shared) {
        {
            std::lock_guard lock(mutex);
            // Refusing here spares a claim in Redis that could not be used. It does not replace
            // the check under the second lock, since rooms and sessions may change while the claim
            // is made.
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
                // The room enters the map with no seats, but its first seat is counted before the
                // mutex is released, so no one else finds it empty.
                rooms.emplace(message.room, chosen);
            }
        }
        // Posted (or sent) under the lock, so a leave of the same session cannot reach the
        // room before the join it follows.
        if (chosen) {
            // Set before the room has handled the join, so operations that follow at once already
            // find the room and queue behind the join.
            session->SetRoom(chosen);
            if (!chosen->owner.empty()) {
                bus->Send(chosen->owner, AboutRoom("join", chosen->room)
                                             .Add(session->Account())
                                             .Add(session->Id())
                                             .Add(session->Nick())
                                             .Take());
            } else {
                // Counted now, not when the join runs on the strand. With 3 of 4 seats taken this
                // makes 4, so the next random join passes the room over even though the player is
                // not in it yet.
                ++chosen->seats;
                OnStrand(chosen, [this, chosen, session] {
                    const int actor = chosen->room.Join(session, session->Nick());
                    // The actor number exists only once the room has taken the player in, so the
                    // session learns it here, on the strand.
                    session->SetActor(chosen.get(), actor);
                    Log("join", chosen->room.Name(), actor, session->Account());
                    RecordSeat(*chosen, session->Account(), session->Id(), actor);
                });
            }
        }
    }
    // The name was claimed but the session ended or the second check refused. Without this release
    // the name would stay taken with no room behind it.
    if (claimed && !chosen) {
        TryShared([&](SharedRooms& rooms) { rooms.Release(message.room); });
    }
    if (!chosen && !ended) {
        session->Send(Message(encode::JoinFailed(op, failure)));
    }
}

// An empty answer means the create may go ahead. It is called twice per create when rooms are
// shared, so it must not change anything.
std::string RoomService::Impl::CreateRefusal(PlayerSession& session,
                                             const ClientMessage& message) const {
    if (session.Room()) {
        return "already in a room";
    }
    if (rooms.contains(message.room)) {
        return "a room of that name exists";
    }
    // The map holds this instance's rooms only, so the limit applies to each instance by itself:
    // with a maximum of 100, the create that finds 100 rooms is refused.
    if (rooms.size() >= static_cast<std::size_t>(settings.maxRooms)) {
        return "the server holds as many rooms as it can";
    }
    return {};
}

std::shared_ptr<LiveRoom> RoomService::Impl::ChooseRandom(
    const ClientMessage& message, const std::vector<SharedRooms::Listing>& others) {
    const auto fits = [&](int seats, int maxPlayers) {
        // A request with maxPlayers 0 takes a room of any size; otherwise the size must match
        // exactly, so a request for 4 never lands in a room for 6.
        return seats < maxPlayers && (message.maxPlayers == 0 || maxPlayers == message.maxPlayers);
    };
    // With "b" at 3 of 4 seats here and "a" at 3 of 4 elsewhere, the counts tie and "a" wins by
    // name. A room at 4 of 4 never gets this far, as it does not fit.
    const auto better = [](int seats, const std::string& name, int bestSeats,
                           const std::string& bestName) {
        return seats > bestSeats || (seats == bestSeats && name < bestName);
    };
    std::shared_ptr<LiveRoom> chosen;
    // Lower than any real count, so the first room that fits is taken whatever its name.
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
    // This pass goes on from the best local room, so a listing is taken only if it beats that one.
    // Once `remote` is set it outranks `chosen`, which still points to the local room.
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
        // This object does not go into `rooms`; the session it is given to holds it. Its owner is
        // the listing's instance, which is what sends the player's later operations over the bus.
        return std::make_shared<LiveRoom>(remote->name, remote->maxPlayers, settings,
                                          net::make_strand(context), remote->chat,
                                          remote->instance);
    }
    return chosen;
}

// Holds the mutex while it posts or sends, which keeps a leave behind the join before it. Callers
// must not hold the mutex already.
bool RoomService::Impl::Leave(const std::shared_ptr<PlayerSession>& session,
                              std::optional<std::string_view> reason, std::string_view event) {
    std::lock_guard lock(mutex);
    const int actor = session->Actor();
    auto live = session->TakeRoom();
    if (!live) {
        return false;
    }
    if (!live->owner.empty()) {
        Log(event, live->room.Name(), actor, session->Account());
        // An absent reason travels as an empty field, so the message has the same number of fields
        // either way.
        bus->Send(live->owner, AboutRoom("leave", live->room)
                                   .Add(session->Account())
                                   .Add(Text(reason))
                                   .Add(event)
                                   .Take());
        return true;
    }
    // `reason` and `event` are captured as views and read later on the strand, so the text passed
    // in must outlive this call, as the string literals passed in this file do.
    OnStrand(live, [this, live, session, reason, event] {
        RemoveSeat(live, *session, session->Account(), reason, event);
    });
    return true;
}

// The order matters: the seat count and the map first, then the name in Redis, and only then the
// room, whose Leave lets the players know.
void RoomService::Impl::RemoveSeat(const std::shared_ptr<LiveRoom>& live, RoomMember& member,
                                   std::int64_t account, std::optional<std::string_view> reason,
                                   std::string_view event) {
    bool ended = false;
    {
        std::lock_guard lock(mutex);
        if (--live->seats == 0) {
            const auto found = rooms.find(live->room.Name());
            // Compares the room itself, not just its name, so a later room of the same name is not
            // removed in its place.
            if (found != rooms.end() && found->second == live) {
                rooms.erase(found);
                ended = true;
            }
        }
    }
    // Only the call that took the room out of the map releases the name; otherwise a claim made
    // since for a new room could be lost. Inside the lambda, `rooms` is the shared rooms, not this
    // instance's map.
    if (ended && shared) {
        TryShared([&](SharedRooms& rooms) { rooms.Release(live->room.Name()); });
    }
    const int actor = live->room.Leave(member, reason);
    // With an actor of 0 the seat record in Redis is left alone and no change is announced.
    if (shared && actor != 0) {
        TryShared([&](SharedRooms& rooms) { rooms.EraseSeat(account, live->room.Chat()); });
        shared->Changed();
    }
    Log(event, live->room.Name(), actor, account);
}

// Changed is called even if the write failed, because the result of TryShared is not looked at.
// Without shared rooms there is nothing to record.
void RoomService::Impl::RecordSeat(const LiveRoom& live, std::int64_t account,
                                   const std::string& session, int actor) {
    if (!shared) {
        return;
    }
    TryShared([&](SharedRooms& rooms) {
        rooms.WriteSeat(account, {rooms.Self(), live.room.Name(), live.room.Chat(), session, actor,
                                  live.room.MaxPlayers()});
    });
    shared->Changed();
}

void RoomService::Impl::Drop(const std::shared_ptr<PlayerSession>& session,
                             const SessionLink* link) {
    // A connection that is no longer the session's own stops here, so the late end of a replaced
    // connection does not start a seat timer against the new one.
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
    // Started whether or not the session sits in a room, so a session without a seat also ends
    // after the seat time.
    auto timer = std::make_shared<net::steady_timer>(context, settings.seatTime);
    {
        std::lock_guard lock(mutex);
        // The map is what keeps the timer alive once this method returns; erasing or replacing the
        // entry destroys it, which cancels the wait.
        seatTimers[session.get()] = timer;
    }
    // The weak pointer keeps a waiting timer from holding an ended session in memory. Cancelling
    // cannot recall a handler that is already queued, so the handler also checks that no
    // connection has come back before it lets the session lapse.
    timer->async_wait([this, weak = std::weak_ptr(session)](boost::system::error_code error) {
        const auto session = weak.lock();
        if (!error && session && !session->Link()) {
            Lapse(session);
        }
    });
}

// EndSession decides who goes on: if a timer and an overflow get here together, only one of them
// finds the session and leaves the room. Both it and Leave lock the mutex, so it must not be held
// here.
void RoomService::Impl::Lapse(const std::shared_ptr<PlayerSession>& session) {
    if (!EndSession(session)) {
        return;
    }
    Leave(session, std::nullopt, "lapse");
    // A link is still there when the session lapsed through an overflow rather than after a drop.
    // It is detached before it is closed.
    if (auto link = session->Link()) {
        session->Detach(link.get());
        link->Close(kCloseTooSlow);
    }
}

// The session must still be the one on record for its account, so an old session cannot remove a
// newer one. Ending it does not free its seat; that is left to the caller.
bool RoomService::Impl::EndSession(const std::shared_ptr<PlayerSession>& session) {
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

void RoomService::Impl::EndTakenOver(const std::shared_ptr<PlayerSession>& session) {
    // Taking the room out without going through Leave is what keeps the seat: no removal is posted
    // and no leave goes to the room's owner.
    session->TakeRoom();
    if (EndSession(session)) {
        if (auto link = session->Link()) {
            session->Detach(link.get());
            link->Close(kCloseTakenOver);
        }
    }
}

// Expects the mutex to be held, as it is in Hello, and does nothing when no timer waits.
void RoomService::Impl::CancelSeatTimer(const PlayerSession* session) {
    const auto found = seatTimers.find(session);
    if (found != seatTimers.end()) {
        found->second->cancel();
        seatTimers.erase(found);
    }
}

// `text` matters only for a room held elsewhere, where the owner gets the client's own words; a
// local room applies the parsed message. A missing sequence number is sent as 0.
void RoomService::Impl::InRoom(const std::shared_ptr<PlayerSession>& session,
                               const ClientMessage& message, std::string_view text) {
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

// A nick taken from a hello has no operation text to pass on, so a room held elsewhere gets a
// message kind of its own. For a local room an operation is built here, without a sequence number,
// and takes the usual way through InRoom, which needs no text in that case.
void RoomService::Impl::Nick(const std::shared_ptr<PlayerSession>& session,
                             const std::string& nick) {
    auto live = session->Room();
    if (live && !live->owner.empty()) {
        return bus->Send(live->owner,
                         AboutRoom("nick", live->room).Add(session->Account()).Add(nick).Take());
    }
    ClientMessage message;
    message.type = ClientType::Nick;
    message.nick = nick;
    InRoom(session, message, {});
}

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

// Looks for a seat held through another instance first, and only for an account unknown here.
// After that there are three cases under the mutex: the client names the session and resumes it,
// it does not and takes the seat over under a new session id, or the account gets a new session.
// The room is then brought up to date, and the welcome is built last.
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
        // Looked up again, since the mutex was free during TakeSeat. For a new account this
        // inserts an empty pointer, which the last branch fills before the lock is released.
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
        // The player is back, so the wait begun by a drop must not end the session.
        impl_->CancelSeatTimer(session.get());
        // Compared before the new nick is stored. A session just made already has this nick, so
        // nothing is sent for it.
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
            // Sent on the strand, so the room the player gets falls in order with the room's other
            // operations. RoomResent has to come before SendRoom.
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
    // The earlier connection is closed after the mutex is released and the session has its new
    // link.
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
            // The reason "left" makes the player hear of it; a lapse or a closed connection passes
            // none.
            if (!impl_->Leave(session, "left", "leave")) {
                session->Refuse({"not_in_room", "not in a room", message.seq});
            }
            return;
        case ClientType::Nick:
            // Stored even outside a room, so that the next join uses the new nick.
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
    // The frame is copied into the work, since the caller's string may be gone by the time the
    // strand runs it.
    impl_->OnStrand(live, [live, session, frame] { live->room.RelayVoice(*session, frame); });
}

// Asks this instance's sessions first and Redis only if they do not settle it. When rooms are not
// shared, or Redis is out of reach, the second step answers false.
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

// Does nothing for a connection that has been replaced. The session ends before it leaves, so a
// join still under way finds it ended and seats no one.
void RoomService::Closed(const std::shared_ptr<PlayerSession>& session, const SessionLink* link) {
    if (session->Detach(link) && impl_->EndSession(session)) {
        impl_->Leave(session, std::nullopt, "leave");
    }
}

void RoomService::Stop() {
    // Lets Stop be called before the destructor, which calls it again; the second call returns at
    // once.
    if (impl_->stopped.exchange(true)) {
        return;
    }
    impl_->work.reset();
    // Releasing the guard alone would leave the threads running until every pending seat timer
    // ended. Stopping the context makes them return without the handlers still queued. Stop must
    // not be called from a room thread, as it joins them all.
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

}  // namespace fairo::server
