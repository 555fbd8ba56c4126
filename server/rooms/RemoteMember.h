// A player of a room held here whose connection is on another instance, and what a room's
// strand gathers for other instances while it works: everything one operation sends to the
// players of one instance leaves as one message, each body once with the accounts it is for.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/RoomMember.h"

namespace fairo::server {

class RoomOutbox {
  public:
    enum class Kind : char {
        Deliver = 'd',   // a room message
        Voice = 'v',     // a relayed voice frame
        Refuse = 'e',    // a refused message: the body is the error's fields
        Seated = 's',    // the player sits in the room: the body is its actor number
        Refused = 'f',   // the room took no join: it is full or gone
        Unseated = 'u',  // the room let the player go
    };
    using Send = std::function<void(const std::string& instance, std::string payload)>;
    // What the receiving instance does with each entry, in order.
    using Handle =
        std::function<void(Kind kind, std::string_view body, const std::vector<std::int64_t>&)>;

    // Consecutive adds of one body and kind for one instance share an entry.
    void Add(const std::string& instance, Kind kind, Body body, std::int64_t account);
    void Add(const std::string& instance, Kind kind, std::string body, std::int64_t account);
    // One "events" message for each instance with anything added since the last flush.
    void Flush(const std::string& room, const std::string& chat, const Send& send);
    bool Empty() const { return pending_.empty(); }

    // Reads what follows the room and chat of an "events" message; false when malformed.
    static bool Read(class WireReader& reader, const Handle& handle);

  private:
    struct Entry {
        Kind kind;
        Body body;
        std::vector<std::int64_t> accounts;
    };
    std::map<std::string, std::vector<Entry>> pending_;
};

class RemoteMember : public RoomMember {
  public:
    RemoteMember(std::string instance, std::int64_t account, std::string session,
                 RoomOutbox& outbox)
        : instance_(std::move(instance)),
          account_(account),
          session_(std::move(session)),
          outbox_(outbox) {}

    void Deliver(Body body) override;
    void DeliverVoice(Body frame) override;
    void Refuse(const ProtocolError& error) override;
    // Anything else for this player, in the order of its room messages.
    void Tell(RoomOutbox::Kind kind, std::string body);

    const std::string& Instance() const { return instance_; }
    std::int64_t Account() const { return account_; }
    const std::string& Session() const { return session_; }

    // The highest seq of the player's messages the room has applied: what a resumed client
    // sends again is applied once.
    std::int64_t lastApplied = 0;
    // Since when its instance is gone: past the seat time the player lapses.
    std::optional<std::chrono::steady_clock::time_point> orphanedSince;

  private:
    std::string instance_;
    std::int64_t account_;
    std::string session_;
    RoomOutbox& outbox_;
};

// The refusal's fields as a Refuse entry's body, and back.
std::string EncodeRefusal(const ProtocolError& error);
std::optional<ProtocolError> DecodeRefusal(std::string_view body);

}  // namespace fairo::server
