/*
 * Keeps one room's state and turns each operation on it into messages for the players. An
 * operation finds the caller's seat by the address of its RoomMember, changes the state, then
 * encodes one body and hands the same shared string to each receiver through Deliver. Actor and
 * object numbers are taken from counters that only rise, so a number is not given out twice in a
 * room's life. Messages go out inside the call that made the change, so the order of the
 * statements is the order players hear.
 */
#include "rooms/Room.h"

#include <algorithm>

#include "rooms/RoomProtocol.h"
#include "rooms/VoiceRelay.h"

namespace fairo::server {

// The settings are held by reference, not copied, so they must outlive the room.
Room::Room(std::string name, int maxPlayers, const RoomSettings& limits, std::string chat)
    : name_(std::move(name)), maxPlayers_(maxPlayers), limits_(limits), chat_(std::move(chat)) {}

// Actor numbers are not reused: after 1 and 2 join and 2 leaves, the next player gets 3. Appending
// therefore keeps players_ sorted by actor, which Leave relies on to choose a master.
int Room::Join(const std::shared_ptr<RoomMember>& member, std::string nick) {
    const int actor = nextActor_++;
    players_.push_back({{actor, std::move(nick), {}}, member});
    // 0 means the room has no master, so the first to join an empty room takes the role. This is
    // set before Joined is encoded, so that player's own view already names it.
    if (master_ == 0) {
        master_ = actor;
    }
    ToOthers(actor, encode::PlayerEntered(players_.back().view));
    member->Deliver(std::make_shared<const std::string>(encode::Joined(ViewFor(actor))));
    return actor;
}

int Room::Leave(RoomMember& member, std::optional<std::string_view> leftReason) {
    const auto found = std::find_if(players_.begin(), players_.end(),
                                    [&](const Player& p) { return p.member.get() == &member; });
    if (found == players_.end()) {
        return 0;
    }
    const int actor = found->view.actor;
    // This copy keeps the member alive once its seat is erased, so `left` can still be delivered
    // to it.
    const auto leaver = found->member;
    // Erased before the broadcasts below, so the leaver hears neither player_left nor a new
    // master.
    players_.erase(found);
    // A player's objects go with it: later joiners do not get them, and the others drop them
    // on player_left.
    std::erase_if(objects_, [&](const RoomObject& object) { return object.owner == actor; });
    if (leftReason) {
        leaver->Deliver(std::make_shared<const std::string>(encode::Left(*leftReason)));
    }
    ToAll(encode::PlayerLeft(actor));
    if (master_ == actor) {
        // Players are kept by actor number, so the first is the lowest.
        master_ = players_.empty() ? 0 : players_.front().view.actor;
        // With players 2, 5 and 7 and master 2 leaving, 5 takes over and is announced after
        // player_left. An emptied room falls back to 0, and the next Join fills the role.
        if (master_ != 0) {
            ToAll(encode::Master(master_));
        }
    }
    return actor;
}

void Room::Apply(RoomMember& member, const ClientMessage& message) {
    Player* player = Find(member);
    if (!player) {
        return member.Refuse({"not_in_room", "not in a room", message.seq});
    }
    const int actor = player->view.actor;
    switch (message.type) {
        case ClientType::Nick:
            player->view.nick = message.nick;
            ToAll(encode::PlayerNick(actor, message.nick));
            break;
        case ClientType::RoomProps:
            // Only the changed properties are broadcast, and the sender hears them too. After a
            // failed merge the sender has its refusal and the others hear nothing.
            if (Merge(props_, message.props, member, message)) {
                ToAll(encode::RoomProps(actor, message.props));
            }
            break;
        case ClientType::PlayerProps:
            if (Merge(player->view.props, message.props, member, message)) {
                ToAll(encode::PlayerProps(actor, message.props));
            }
            break;
        case ClientType::Rpc:
            // The caller runs a target-all call itself, inside the call; the others hear it.
            ToOthers(actor, encode::Rpc(actor, message));
            break;
        case ClientType::Instantiate: {
            // The count belongs to the seat, so Replace carries it over to a new connection. With
            // a limit of 3, the third object raises it from 2 to 3 and the fourth is refused.
            if (player->objects >= limits_.maxObjectsPerPlayer) {
                return player->member->Refuse(
                    {"bad_args",
                     "at most " + std::to_string(limits_.maxObjectsPerPlayer) + " objects a player",
                     message.seq});
            }
            ++player->objects;
            objects_.push_back({nextObject_++, actor, message.templateName, message.position});
            ToAll(encode::Instantiated(objects_.back()));
            break;
        }
        default:
            player->member->Refuse({"unknown_type", "not a room operation", message.seq});
            break;
    }
}

void Room::RelayVoice(const RoomMember& member, std::string_view payload) {
    Player* speaker = Find(member);
    if (!speaker) {
        return;
    }
    // Built once with the speaker's actor number and shared by all listeners. A speaker without a
    // seat was dropped above without an error.
    const auto frame =
        std::make_shared<const std::string>(RelayedVoiceFrame(speaker->view.actor, payload));
    for (const Player& player : players_) {
        if (player.view.actor != speaker->view.actor) {
            player.member->DeliverVoice(frame);
        }
    }
}

void Room::SendRoom(const RoomMember& member) {
    if (Player* player = Find(member)) {
        player->member->Deliver(
            std::make_shared<const std::string>(encode::Joined(ViewFor(player->view.actor))));
    }
}

bool Room::Replace(const RoomMember& member, std::shared_ptr<RoomMember> replacement) {
    Player* player = Find(member);
    if (!player) {
        return false;
    }
    // From here Find no longer matches the old member, so a late Leave from it answers 0 and
    // cannot take the seat from the replacement.
    player->member = std::move(replacement);
    return true;
}

int Room::ActorOf(const RoomMember& member) {
    const Player* player = Find(member);
    return player ? player->view.actor : 0;
}

std::vector<PlayerView> Room::Players() const {
    std::vector<PlayerView> views;
    for (const Player& player : players_) {
        views.push_back(player.view);
    }
    return views;
}

Room::Player* Room::Find(const RoomMember& member) {
    // Matches by object identity, not by account or nick. The pointer goes into players_, so a
    // Join or Leave can invalidate it; use it within one operation.
    const auto found = std::find_if(players_.begin(), players_.end(),
                                    [&](const Player& p) { return p.member.get() == &member; });
    return found == players_.end() ? nullptr : &*found;
}

RoomView Room::ViewFor(int actor) const {
    return {name_, maxPlayers_, props_, chat_, actor, master_, Players(), objects_};
}

void Room::ToAll(const std::string& body) {
    const auto shared = std::make_shared<const std::string>(body);
    for (const Player& player : players_) {
        player.member->Deliver(shared);
    }
}

void Room::ToOthers(int actor, const std::string& body) {
    const auto shared = std::make_shared<const std::string>(body);
    for (const Player& player : players_) {
        if (player.view.actor != actor) {
            player.member->Deliver(shared);
        }
    }
}

// Refused whole when the merge would pass the property limit, so nothing changes.
bool Room::Merge(Properties& into, const Properties& changes, RoomMember& member,
                 const ClientMessage& message) {
    // Counts just the keys that are new, so existing values can still change when the map is full.
    // With a limit of 10 and 9 stored, one known and one new key give 9 + 1 = 10 and pass; two new
    // keys give 11 and are refused.
    std::size_t added = 0;
    for (const auto& entry : changes) {
        added += into.contains(entry.first) ? 0 : 1;
    }
    if (into.size() + added > limits_.maxProperties) {
        member.Refuse({"bad_props",
                       "at most " + std::to_string(limits_.maxProperties) + " properties",
                       message.seq});
        return false;
    }
    for (const auto& [key, value] : changes) {
        into[key] = value;
    }
    return true;
}

}  // namespace fairo::server
