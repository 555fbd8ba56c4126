// One room: its name, its maximum and properties, its players by actor number, its master
// client and its live network objects. Every operation answers the players at once through
// their RoomMember, so the caller runs a room's operations one at a time (a strand) and every
// player hears them in one order. Knows nothing of connections or threads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/RoomMember.h"
#include "rooms/RoomMessage.h"
#include "rooms/RoomSettings.h"

namespace fairo::server {

class Room {
  public:
    // `chat` names the room's private chat channel: unique to this room's lifetime, since room
    // names recur.
    Room(std::string name, int maxPlayers, const RoomSettings& limits, std::string chat);

    // Seats the member with the next actor number: it gets `joined` (the whole room), the
    // others `player_entered`. The caller keeps the room within its maximum.
    int Join(const std::shared_ptr<RoomMember>& member, std::string nick);
    // Takes the member's seat and objects away: the others get `player_left`, and `master` when
    // it was the master; the member gets `left` when a reason is given. Answers the actor
    // number it had, 0 when it had no seat.
    int Leave(RoomMember& member, std::optional<std::string_view> leftReason);
    // nick, room_props, player_props, rpc or instantiate from a seated member.
    void Apply(RoomMember& member, const ClientMessage& message);
    // A voice frame of a seated member, to the others with its actor number before it.
    void RelayVoice(const RoomMember& member, std::string_view payload);
    // `joined` once more, for a member whose session starts over on the same seat.
    void SendRoom(const RoomMember& member);
    // Gives the member's seat (actor number, properties, objects) to `replacement`, as when the
    // player's connection comes back through another instance; nobody else hears of it. False
    // when the member has no seat.
    bool Replace(const RoomMember& member, std::shared_ptr<RoomMember> replacement);
    // The member's actor number, 0 when it has no seat.
    int ActorOf(const RoomMember& member);

    const std::string& Name() const { return name_; }
    int MaxPlayers() const { return maxPlayers_; }
    const std::string& Chat() const { return chat_; }
    int Master() const { return master_; }
    bool Empty() const { return players_.empty(); }
    std::vector<PlayerView> Players() const;
    std::size_t ObjectCount() const { return objects_.size(); }

  private:
    struct Player {
        PlayerView view;
        std::shared_ptr<RoomMember> member;
        std::size_t objects = 0;
    };

    Player* Find(const RoomMember& member);
    RoomView ViewFor(int actor) const;
    void ToAll(const std::string& body);
    void ToOthers(int actor, const std::string& body);
    bool Merge(Properties& into, const Properties& changes, RoomMember& member,
               const ClientMessage& message);

    std::string name_;
    int maxPlayers_;
    const RoomSettings& limits_;
    std::string chat_;
    Properties props_;
    std::vector<Player> players_;  // by actor number, ascending
    std::vector<RoomObject> objects_;
    int master_ = 0;
    int nextActor_ = 1;
    std::int64_t nextObject_ = 1;
};

}  // namespace fairo::server
