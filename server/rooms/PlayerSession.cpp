/*
 * Numbers what a player is sent and keeps it until the client acknowledges it, so that a new
 * connection can be sent the rest. Deliver and Send go through Keep, which queues the body and
 * wakes the attached link; NextFrame hands out the body at writeCursor_, and Acknowledge drops it
 * from the front. Resume moves the cursor back to the oldest kept message, while StartOver empties
 * the queue and numbers from 1. NextFrame relies on the queue's seqs running without holes.
 */
#include "rooms/PlayerSession.h"

#include <algorithm>
#include <optional>

#include "rooms/RoomProtocol.h"

namespace fairo::server {

PlayerSession::PlayerSession(std::int64_t account, std::string id, std::string nick,
                             const RoomSettings& settings, TroubleHandler trouble)
    : account_(account),
      settings_(settings),
      trouble_(std::move(trouble)),
      id_(std::move(id)),
      nick_(std::move(nick)) {}

// Held messages are dropped, not queued: the room's resend after StartOver takes their place. The
// lock is a unique_lock because Keep releases it before calling out.
void PlayerSession::Deliver(Body body) {
    std::unique_lock lock(mutex_);
    if (holdRoomMessages_) {
        return;
    }
    Keep(std::move(body), lock);
}

void PlayerSession::DeliverVoice(Body frame) {
    std::shared_ptr<SessionLink> link;
    {
        std::lock_guard lock(mutex_);
        if (ended_ || troubled_ || holdRoomMessages_) {
            return;
        }
        link = link_.lock();
    }
    if (link) {
        link->SendVoice(std::move(frame));
    }
}

void PlayerSession::Send(Body body) {
    std::unique_lock lock(mutex_);
    Keep(std::move(body), lock);
}

// Numbers and keeps the body, then tells the connection (or the service, when a bound is
// passed) once the lock is released.
void PlayerSession::Keep(Body body, std::unique_lock<std::mutex>& lock) {
    if (ended_ || troubled_) {
        return;
    }
    const std::size_t size = body->size();
    unacknowledged_.push_back({nextSeq_++, std::move(body)});
    unacknowledgedBytes_ += size;
    auto link = link_.lock();
    if (link) {
        unwrittenBytes_ += size;
    }
    const auto trouble = PassedBounds(link != nullptr);
    // The handler or the link may call back into this session, and the mutex is not recursive.
    lock.unlock();
    if (trouble) {
        trouble_(shared_from_this(), *trouble);
    } else if (link) {
        link->Wake();
    }
}

// Without a connection, everything unacknowledged waits for the player's return: past a replay
// bound nothing more is kept. A live connection is held to its send queue instead, and to
// acknowledging what it was written within the ping timeout, so a slow one is dropped (its seat
// kept) rather than taken for a player who will not come back.
std::optional<PlayerSession::Trouble> PlayerSession::PassedBounds(bool attached) {
    if (!attached) {
        // The bounds themselves are still allowed: with replayMessages at 100, the 101st kept
        // message passes them. troubled_ then makes Keep refuse more, so Overflow is not reported
        // again until StartOver clears it.
        if (!PastReplayBounds(unacknowledged_.size(), unacknowledgedBytes_)) {
            return std::nullopt;
        }
        troubled_ = true;
        unacknowledged_.clear();
        unacknowledgedBytes_ = 0;
        return Trouble::Overflow;
    }
    const bool silent = awaitingAckSince_ && std::chrono::steady_clock::now() - *awaitingAckSince_ >
                                                 settings_.pingTimeout;
    // Slow changes no state, so further messages report it again while the link stays attached and
    // behind.
    if (unwrittenBytes_ > settings_.sendQueueBytes || silent) {
        return Trouble::Slow;
    }
    return std::nullopt;
}

bool PlayerSession::PastReplayBounds(std::size_t messages, std::size_t bytes) const {
    return messages > settings_.replayMessages || bytes > settings_.replayBytes;
}

std::int64_t PlayerSession::FirstKept() const {
    return unacknowledged_.empty() ? nextSeq_ : unacknowledged_.front().seq;
}

void PlayerSession::Refuse(const ProtocolError& error) {
    Send(std::make_shared<const std::string>(encode::Error(error)));
    const auto now = std::chrono::steady_clock::now();
    std::shared_ptr<SessionLink> link;
    {
        // Send has released the mutex, so it is taken again for the count. With errorLimit at 3,
        // the third error within errorWindow closes the link, and clearing the list lets the next
        // connection start from none.
        std::lock_guard lock(mutex_);
        errors_.push_back(now);
        while (!errors_.empty() && now - errors_.front() > settings_.errorWindow) {
            errors_.pop_front();
        }
        if (errors_.size() >= static_cast<std::size_t>(settings_.errorLimit)) {
            errors_.clear();
            link = link_.lock();
        }
    }
    if (link) {
        link->Close(kClosePolicy);
    }
}

std::shared_ptr<SessionLink> PlayerSession::Resume(const std::shared_ptr<SessionLink>& link,
                                                   std::int64_t clientAck) {
    std::lock_guard lock(mutex_);
    // With 4 to 8 kept and a clientAck of 5, messages 4 and 5 go, the cursor moves to 6, and the
    // bytes of 6 to 8 count as unwritten again, even if the old connection had written them.
    DropAcknowledged(clientAck);
    writeCursor_ = FirstKept();
    unwrittenBytes_ = unacknowledgedBytes_;
    awaitingAckSince_.reset();
    auto previous = link_.lock();
    link_ = link;
    return previous;
}

std::shared_ptr<SessionLink> PlayerSession::StartOver(const std::shared_ptr<SessionLink>& link,
                                                      std::string id) {
    std::lock_guard lock(mutex_);
    id_ = std::move(id);
    unacknowledged_.clear();
    unacknowledgedBytes_ = 0;
    unwrittenBytes_ = 0;
    nextSeq_ = 1;
    writeCursor_ = 1;
    awaitingAckSince_.reset();
    lastReceived_ = 0;
    troubled_ = false;
    holdRoomMessages_ = room_ != nullptr;
    auto previous = link_.lock();
    link_ = link;
    return previous;
}

void PlayerSession::RoomResent() {
    std::lock_guard lock(mutex_);
    holdRoomMessages_ = false;
}

void PlayerSession::ContinueAfter(std::int64_t clientAck) {
    std::lock_guard lock(mutex_);
    // A clientAck of 41 makes the next message 42; a negative one counts as 0. This must run
    // before anything is kept, or the queue's seqs would have a hole.
    nextSeq_ = std::max<std::int64_t>(clientAck, 0) + 1;
    writeCursor_ = nextSeq_;
}

bool PlayerSession::Detach(const SessionLink* link) {
    std::lock_guard lock(mutex_);
    auto current = link_.lock();
    // A connection that was replaced may report its end late; comparing pointers keeps it from
    // detaching its successor.
    if (!current || current.get() != link) {
        return false;
    }
    link_.reset();
    unwrittenBytes_ = 0;
    return true;
}

bool PlayerSession::ReplayWithinBounds() const {
    std::lock_guard lock(mutex_);
    return !troubled_ && !PastReplayBounds(unacknowledged_.size(), unacknowledgedBytes_);
}

std::shared_ptr<SessionLink> PlayerSession::Link() const {
    std::lock_guard lock(mutex_);
    return link_.lock();
}

PlayerSession::Arrival PlayerSession::Receive(std::int64_t seq) {
    std::lock_guard lock(mutex_);
    if (seq <= lastReceived_) {
        return Arrival::Duplicate;
    }
    // A frame that could not be read carried no seq the server could take, so a later one
    // may skip past it.
    lastReceived_ = seq;
    return Arrival::Fresh;
}

std::int64_t PlayerSession::LastReceived() const {
    std::lock_guard lock(mutex_);
    return lastReceived_;
}

void PlayerSession::Acknowledge(std::int64_t ack) {
    std::lock_guard lock(mutex_);
    // Nothing can be acknowledged that was never written.
    const std::int64_t before = FirstKept();
    // With 5 to 7 kept and the cursor at 7, an ack of 9 is cut to 6: 5 and 6 go, nothing written
    // is waiting and the timer stops. An ack of 5 leaves 6 waiting and restarts the timer. A
    // repeated ack drops nothing and leaves the timer running.
    DropAcknowledged(std::min(ack, writeCursor_ - 1));
    if (FirstKept() == writeCursor_) {
        awaitingAckSince_.reset();
    } else if (FirstKept() != before) {
        awaitingAckSince_ = std::chrono::steady_clock::now();
    }
}

void PlayerSession::DropAcknowledged(std::int64_t ack) {
    while (!unacknowledged_.empty() && unacknowledged_.front().seq <= ack) {
        unacknowledgedBytes_ -= unacknowledged_.front().body->size();
        unacknowledged_.pop_front();
    }
}

bool PlayerSession::NextFrame(std::string& frame, std::int64_t& ack, std::int64_t upTo) {
    std::lock_guard lock(mutex_);
    if (unacknowledged_.empty() || writeCursor_ >= nextSeq_ || writeCursor_ > upTo ||
        writeCursor_ < unacknowledged_.front().seq) {
        return false;
    }
    // The index is the distance from the front's seq: front 6 and cursor 8 give index 2. The entry
    // stays kept after it is written, and the seq and latest ack go into the frame, not into the
    // stored body.
    const Entry& entry = unacknowledged_[writeCursor_ - unacknowledged_.front().seq];
    frame = WithSequence(*entry.body, entry.seq, lastReceived_);
    ack = lastReceived_;
    unwrittenBytes_ -= std::min(unwrittenBytes_, entry.body->size());
    ++writeCursor_;
    // Later frames do not push the timer back, so it keeps measuring from the earlier write.
    if (!awaitingAckSince_) {
        awaitingAckSince_ = std::chrono::steady_clock::now();
    }
    return true;
}

std::int64_t PlayerSession::LastSeq() const {
    std::lock_guard lock(mutex_);
    return nextSeq_ - 1;
}

std::shared_ptr<LiveRoom> PlayerSession::Room() const {
    std::lock_guard lock(mutex_);
    return room_;
}

void PlayerSession::SetRoom(std::shared_ptr<LiveRoom> room) {
    std::lock_guard lock(mutex_);
    room_ = std::move(room);
}

std::shared_ptr<LiveRoom> PlayerSession::TakeRoom() {
    std::lock_guard lock(mutex_);
    // The actor number and the hold belong to the room being left, so they go with it.
    actor_ = 0;
    holdRoomMessages_ = false;
    return std::move(room_);
}

int PlayerSession::Actor() const {
    std::lock_guard lock(mutex_);
    return actor_;
}

void PlayerSession::SetActor(const LiveRoom* room, int actor) {
    std::lock_guard lock(mutex_);
    if (room_.get() == room) {
        actor_ = actor;
    }
}

std::string PlayerSession::Id() const {
    std::lock_guard lock(mutex_);
    return id_;
}

std::string PlayerSession::Nick() const {
    std::lock_guard lock(mutex_);
    return nick_;
}

void PlayerSession::SetNick(std::string nick) {
    std::lock_guard lock(mutex_);
    nick_ = std::move(nick);
}

void PlayerSession::End() {
    std::lock_guard lock(mutex_);
    // StartOver does not reset this flag, so Keep and DeliverVoice refuse from here on.
    ended_ = true;
    unacknowledged_.clear();
    unacknowledgedBytes_ = 0;
}

}  // namespace fairo::server
