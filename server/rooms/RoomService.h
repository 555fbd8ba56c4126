// The realtime rooms: the players' sessions by account, the rooms by name, each room on its
// own strand, and the seats of dropped players kept for a while. Connections hand it what they
// read; it answers through each player's session. Runs its rooms on threads of its own, so a
// busy room does not hold up the API. With an instance bus, rooms span instances: a room lives
// on the instance that created it, and players connected elsewhere reach it through the bus
// (server/README.md, "Rooms across instances").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Log.h"
#include "redis/InstanceBus.h"
#include "rooms/PlayerSession.h"
#include "rooms/RoomMessage.h"
#include "rooms/RoomSettings.h"
#include "rooms/SessionLink.h"

namespace fairo::server {

// The names of rooms' chat channels begin with this; the rest is random, new for each room.
inline constexpr char kRoomChatPrefix[] = "room:";

class RoomService {
  public:
    // The account a request's Authorization header signs in, if any.
    using Authenticator = std::function<std::optional<std::int64_t>(std::string_view)>;

    // `bus`: the other instances of the event, none when this one runs alone.
    RoomService(RoomSettings settings, LogSink log, Authenticator authenticate, InstanceBus* bus);
    ~RoomService();
    RoomService(const RoomService&) = delete;
    RoomService& operator=(const RoomService&) = delete;

    const RoomSettings& Settings() const;
    std::optional<std::int64_t> Authenticate(std::string_view authorization) const;

    // A connection's hello: resumes the account's session when it names it, otherwise takes
    // the account's seat over or starts a new session. Answers the session and the welcome.
    std::shared_ptr<PlayerSession> Hello(std::int64_t account, const ClientMessage& hello,
                                         const std::shared_ptr<SessionLink>& link,
                                         std::string& welcome);
    // A fresh message of a session after its hello, and its text as the client sent it.
    void Handle(const std::shared_ptr<PlayerSession>& session, const ClientMessage& message,
                std::string_view text);
    // A voice frame of a session: to the others of its room, if it sits in one.
    void Voice(const std::shared_ptr<PlayerSession>& session, const std::string& frame);
    // Whether the account holds a seat (kept through a drop) in the room whose chat channel
    // is `chat`.
    bool Seated(std::int64_t account, std::string_view chat) const;
    // The connection died without a close: the seat waits for the player to resume.
    void Dropped(const std::shared_ptr<PlayerSession>& session, const SessionLink* link);
    // The client closed, or was closed for abuse: the player leaves and the session ends.
    void Closed(const std::shared_ptr<PlayerSession>& session, const SessionLink* link);
    // Ends every room and session; connections find their sessions ended. The players of this
    // instance's rooms connected through others hear that they left ("closed").
    void Stop();

    // What the instance bus brings: a message of another instance, or word that some of its
    // messages were lost.
    void Receive(const std::string& from, std::string_view payload);
    void Gap(const std::string& from);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fairo::server
