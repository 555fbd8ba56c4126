// A player's session: the account, the nick, the seat it holds, what it was sent and has not
// acknowledged (kept to send again after a drop), how far its own messages were read, and the
// connection attached to it, none while dropped. Its room's strand delivers to it and its
// connection reads from it at the same time, so its state sits behind one mutex, never held
// while calling out.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "rooms/RoomMember.h"
#include "rooms/RoomSettings.h"
#include "rooms/SessionLink.h"

namespace fairo::server {

struct LiveRoom;

class PlayerSession : public RoomMember, public std::enable_shared_from_this<PlayerSession> {
  public:
    enum class Trouble {
        Overflow,  // more kept than the replay bounds allow: the seat lapses
        Slow,      // the connection fell behind its send queue's bound, or acknowledged
                   // nothing it was written for the ping timeout: it is dropped
    };
    using TroubleHandler = std::function<void(const std::shared_ptr<PlayerSession>&, Trouble)>;

    PlayerSession(std::int64_t account, std::string id, std::string nick,
                  const RoomSettings& settings, TroubleHandler trouble);

    // A message of the session's room, held back while the room is to be sent again.
    void Deliver(Body body) override;
    // Passed to the connection at once; nothing is kept while dropped or held back.
    void DeliverVoice(Body frame) override;
    // A message of the service to this player alone (join_failed, error).
    void Send(Body body);
    // Sends the error and counts it; too many close the connection (policy violation).
    void Refuse(const ProtocolError& error) override;

    // Attaches a connection that resumes: what the client acknowledged is dropped and the rest
    // is written again. Answers the connection it replaces, if any.
    std::shared_ptr<SessionLink> Resume(const std::shared_ptr<SessionLink>& link,
                                        std::int64_t clientAck);
    // Attaches a connection that starts over on the same seat: a new id, numbering from 1 both
    // ways, nothing kept. Room messages are held back until the room sends itself again
    // (RoomResent). Answers the connection it replaces, if any.
    std::shared_ptr<SessionLink> StartOver(const std::shared_ptr<SessionLink>& link,
                                           std::string id);
    void RoomResent();
    // For a session that resumes here a seat whose connection was on another instance: the
    // client has read up to `clientAck` there, so the numbering goes on after it.
    void ContinueAfter(std::int64_t clientAck);
    // Detaches `link` if it is the one attached; false otherwise.
    bool Detach(const SessionLink* link);
    // Whether what a returning player would be sent again, everything unacknowledged whether
    // written or not, is within the replay bounds.
    bool ReplayWithinBounds() const;
    std::shared_ptr<SessionLink> Link() const;

    // Numbering of the client's messages.
    enum class Arrival { Fresh, Duplicate };
    Arrival Receive(std::int64_t seq);
    std::int64_t LastReceived() const;
    void Acknowledge(std::int64_t ack);
    // The next frame to write, numbered and carrying the current ack, unless its seq passes
    // `upTo`. `ack` answers the ack it carries.
    bool NextFrame(std::string& frame, std::int64_t& ack, std::int64_t upTo);
    std::int64_t LastSeq() const;

    // The seat: the room it is in (or joining) and its actor number there.
    std::shared_ptr<LiveRoom> Room() const;
    void SetRoom(std::shared_ptr<LiveRoom> room);
    // Leaves the seat; answers the room it was in.
    std::shared_ptr<LiveRoom> TakeRoom();
    int Actor() const;
    // Sets the actor number given by `room`, unless the seat has left it meanwhile.
    void SetActor(const LiveRoom* room, int actor);

    std::string Id() const;
    std::int64_t Account() const { return account_; }
    std::string Nick() const;
    void SetNick(std::string nick);
    // Nothing is delivered once the session has ended.
    void End();

  private:
    struct Entry {
        std::int64_t seq;
        Body body;
    };

    void Keep(Body body, std::unique_lock<std::mutex>& lock);
    std::optional<Trouble> PassedBounds(bool attached);
    bool PastReplayBounds(std::size_t messages, std::size_t bytes) const;
    std::int64_t FirstKept() const;
    void DropAcknowledged(std::int64_t ack);

    const std::int64_t account_;
    const RoomSettings& settings_;
    TroubleHandler trouble_;

    mutable std::mutex mutex_;
    std::string id_;
    std::string nick_;
    std::shared_ptr<LiveRoom> room_;
    int actor_ = 0;
    bool ended_ = false;
    bool troubled_ = false;
    bool holdRoomMessages_ = false;
    std::weak_ptr<SessionLink> link_;

    std::deque<Entry> unacknowledged_;
    std::size_t unacknowledgedBytes_ = 0;
    std::int64_t nextSeq_ = 1;
    std::int64_t writeCursor_ = 1;  // seq of the next frame to write
    std::size_t unwrittenBytes_ = 0;
    // Since when frames written to the connection wait for the client to acknowledge more.
    std::optional<std::chrono::steady_clock::time_point> awaitingAckSince_;
    std::int64_t lastReceived_ = 0;

    std::deque<std::chrono::steady_clock::time_point> errors_;
};

}  // namespace fairo::server
