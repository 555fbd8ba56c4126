#include "rooms/RoomService.h"

#include <sodium.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <array>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "rooms/Room.h"
#include "rooms/RoomProtocol.h"

namespace fairo::server {

namespace net = boost::asio;
using Strand = net::strand<net::io_context::executor_type>;

// A room with the strand its operations run on. `seats` counts its players and those on their
// way in; it is read and changed under the service's mutex only, so a room that reaches zero
// can be removed without anyone joining it meanwhile.
struct LiveRoom {
    LiveRoom(std::string name, int maxPlayers, const RoomSettings& settings, Strand strand,
             std::string chat)
        : room(std::move(name), maxPlayers, settings, std::move(chat)), strand(std::move(strand)) {}
    Room room;
    Strand strand;
    int seats = 0;
};

namespace {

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

}  // namespace

struct RoomService::Impl {
    Impl(RoomSettings settings, LogSink log, Authenticator authenticate)
        : settings(std::move(settings)),
          log(std::move(log)),
          authenticate(std::move(authenticate)),
          work(net::make_work_guard(context)) {
        for (int i = 0; i < std::max(1, this->settings.threads); ++i) {
            threads.emplace_back([this] { context.run(); });
        }
    }

    void Log(std::string_view event, const std::string& room, int actor,
             std::int64_t account) const {
        log("rooms " + std::string(event) + " room=\"" + room +
            "\" actor=" + std::to_string(actor) + " account=" + std::to_string(account));
    }

    std::shared_ptr<PlayerSession> NewSession(std::int64_t account, const std::string& nick) {
        return std::make_shared<PlayerSession>(
            account, NewSessionId(), nick, settings,
            [this](const std::shared_ptr<PlayerSession>& session, PlayerSession::Trouble trouble) {
                if (trouble == PlayerSession::Trouble::Overflow) {
                    Lapse(session);
                } else if (auto link = session->Link()) {
                    Drop(session, link.get());
                    link->Close(kCloseTooSlow);
                }
            });
    }

    void Join(const std::shared_ptr<PlayerSession>& session, const ClientMessage& message) {
        const bool random = message.type == ClientType::JoinRandom;
        const std::string_view op = random ? "join_random" : "create";
        std::shared_ptr<LiveRoom> chosen;
        std::string failure;
        {
            std::lock_guard lock(mutex);
            const auto live = sessions.find(session->Account());
            if (live == sessions.end() || live->second != session) {
                return;  // an ended session (its seat lapsed) seats no one
            }
            if (session->Room()) {
                failure = "already in a room";
            } else if (random) {
                // The fullest room with space first, so that matches start sooner.
                for (const auto& [name, live] : rooms) {
                    const bool fits =
                        live->seats < live->room.MaxPlayers() &&
                        (message.maxPlayers == 0 || live->room.MaxPlayers() == message.maxPlayers);
                    if (fits && (!chosen || live->seats > chosen->seats)) {
                        chosen = live;
                    }
                }
                if (!chosen) {
                    failure = "no open room with space";
                }
            } else if (rooms.contains(message.room)) {
                failure = "a room of that name exists";
            } else if (rooms.size() >= static_cast<std::size_t>(settings.maxRooms)) {
                failure = "the server holds as many rooms as it can";
            } else {
                chosen = std::make_shared<LiveRoom>(message.room, message.maxPlayers, settings,
                                                    net::make_strand(context),
                                                    kRoomChatPrefix + NewSessionId());
                rooms.emplace(message.room, chosen);
            }
            // Posted under the lock, so a leave of the same session cannot reach the strand
            // before the join it follows.
            if (chosen) {
                ++chosen->seats;
                session->SetRoom(chosen);
                net::post(chosen->strand, [this, chosen, session] {
                    const int actor = chosen->room.Join(session, session->Nick());
                    session->SetActor(chosen.get(), actor);
                    Log("join", chosen->room.Name(), actor, session->Account());
                });
            }
        }
        if (!chosen) {
            session->Send(Message(encode::JoinFailed(op, failure)));
        }
    }

    // Takes the session's seat away on its room's strand; the player hears `left` when a
    // reason is given. False when it had no seat.
    bool Leave(const std::shared_ptr<PlayerSession>& session,
               std::optional<std::string_view> reason, std::string_view event) {
        std::lock_guard lock(mutex);
        auto live = session->TakeRoom();
        if (!live) {
            return false;
        }
        net::post(live->strand, [this, live, session, reason, event] {
            // The seat is free before anyone hears of it, so a client told `left` finds the
            // room's place (or its name) free.
            {
                std::lock_guard lock(mutex);
                if (--live->seats == 0) {
                    const auto found = rooms.find(live->room.Name());
                    if (found != rooms.end() && found->second == live) {
                        rooms.erase(found);
                    }
                }
            }
            const int actor = live->room.Leave(*session, reason);
            Log(event, live->room.Name(), actor, session->Account());
        });
        return true;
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

    void CancelSeatTimer(const PlayerSession* session) {
        const auto found = seatTimers.find(session);
        if (found != seatTimers.end()) {
            found->second->cancel();
            seatTimers.erase(found);
        }
    }

    // A room operation of the session, on its room's strand.
    void InRoom(const std::shared_ptr<PlayerSession>& session, const ClientMessage& message) {
        auto live = session->Room();
        if (!live) {
            return session->Refuse({"not_in_room", "not in a room", message.seq});
        }
        net::post(live->strand, [live, session, message] { live->room.Apply(*session, message); });
    }

    RoomSettings settings;
    LogSink log;
    Authenticator authenticate;
    net::io_context context;
    net::executor_work_guard<net::io_context::executor_type> work;
    std::vector<std::thread> threads;

    std::mutex mutex;
    std::unordered_map<std::int64_t, std::shared_ptr<PlayerSession>> sessions;  // by account
    std::map<std::string, std::shared_ptr<LiveRoom>> rooms;
    std::unordered_map<const PlayerSession*, std::shared_ptr<net::steady_timer>> seatTimers;
    bool stopped = false;
};

RoomService::RoomService(RoomSettings settings, LogSink log, Authenticator authenticate)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(log), std::move(authenticate))) {}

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
            known = impl_->NewSession(account, hello.nick);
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
        if (!resumed) {
            net::post(live->strand, [live, session] {
                session->RoomResent();
                live->room.SendRoom(*session);
            });
        }
        if (nickChanged) {
            ClientMessage nick;
            nick.type = ClientType::Nick;
            nick.nick = hello.nick;
            impl_->InRoom(session, nick);
        }
    }
    welcome = encode::Welcome(session->Id(), resumed, session->LastReceived(), session->Actor());
    if (replaced) {
        replaced->Close(kCloseTakenOver);
    }
    return session;
}

void RoomService::Handle(const std::shared_ptr<PlayerSession>& session,
                         const ClientMessage& message) {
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
                impl_->InRoom(session, message);
            }
            return;
        case ClientType::RoomProps:
        case ClientType::PlayerProps:
        case ClientType::Rpc:
        case ClientType::Instantiate:
            return impl_->InRoom(session, message);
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
    net::post(live->strand, [live, session, frame] { live->room.RelayVoice(*session, frame); });
}

bool RoomService::Seated(std::int64_t account, std::string_view chat) const {
    std::lock_guard lock(impl_->mutex);
    const auto found = impl_->sessions.find(account);
    if (found == impl_->sessions.end()) {
        return false;
    }
    const auto live = found->second->Room();
    return live && live->room.Chat() == chat;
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
    if (impl_->stopped) {
        return;
    }
    impl_->stopped = true;
    impl_->work.reset();
    impl_->context.stop();
    for (std::thread& thread : impl_->threads) {
        thread.join();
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
