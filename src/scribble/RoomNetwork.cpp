/*
 * Keeps this client's picture of the room and passes traffic both ways: the game's requests go to
 * the room client as messages, and the events that come back arrive in Handle. Joining, leaving
 * and property changes alter nothing here until the answering event arrives; a network object's
 * local copy, a call to All and Disconnect act at once. Where an event changes state, the state is
 * updated first and the listeners are told afterwards, so a handler reads the new values.
 * ClearRoom is the shared reset behind connecting, joining, leaving and losing the connection.
 */
#include "scribble/RoomNetwork.h"

#include <algorithm>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/net/RoomClient.h"
#include "scribble/RoomListener.h"
#include "scribble/RoomSettings.h"
#include "scribble/RoomView.h"

namespace fairo {

namespace ev = engine::room_event;
namespace rq = engine::room_request;

// While not connected the name is only stored; the next Connect passes it on with the connection
// data.
void RoomNetwork::SetNickName(std::string nick) {
    nick_ = std::move(nick);
    if (connected_)
        runtime_.GetService<engine::RoomClient>().Send(rq::SetNick{nick_});
}

// Drops whatever a former room left behind, its network objects included, before the new
// connection starts. connected_ stays false until the Connected event, so IsConnected does not
// turn true on return from here. The token is read afresh on each call.
void RoomNetwork::Connect(engine::SceneObject& owner) {
    ClearRoom();
    connected_ = false;
    engine::RoomConnection connection{
        .url = runtime_.GetService<RoomSettings>().Url(),
        .token = AccountStore(runtime_).GetString(FairoConstants::Token),
        .nick = nick_};
    runtime_.GetService<engine::RoomClient>().Connect(
        owner, std::move(connection), [this](const engine::RoomEvent& event) { Handle(event); });
}

void RoomNetwork::Disconnect() {
    auto& client = runtime_.GetService<engine::RoomClient>();
    // Read before ClearRoom resets inRoom_, because both the leave request and the notice at the
    // end depend on it.
    const bool wasInRoom = inRoom_;
    if (wasInRoom)
        client.Send(rq::Leave{});
    client.Disconnect();
    connected_ = false;
    ClearRoom();
    // The client delivers nothing after Disconnect: the leave is told here.
    if (wasInRoom)
        Notify([](RoomListener& l) { l.OnRoomLeft("left"); });
}

// Held weakly, so a destroyed component drops out by itself. There is no check for duplicates: a
// listener added twice is told twice.
void RoomNetwork::AddListener(RoomListener& listener) {
    listeners_.push_back(engine::WeakRef(listener));
}

void RoomNetwork::JoinRandomRoom(int maxPlayers) {
    runtime_.GetService<engine::RoomClient>().Send(rq::JoinRandom{maxPlayers});
}

void RoomNetwork::CreateRoom(std::string name, int maxPlayers) {
    runtime_.GetService<engine::RoomClient>().Send(rq::Create{std::move(name), maxPlayers});
}

// Only asks. InRoom and the players stay as they are until the Left event clears them, unlike
// Disconnect, which clears them itself.
void RoomNetwork::LeaveRoom() {
    if (inRoom_)
        runtime_.GetService<engine::RoomClient>().Send(rq::Leave{});
}

// In ascending actor order, as the map is keyed by actor number. The entries are copies and do not
// follow later changes.
std::vector<RoomPlayer> RoomNetwork::PlayerList() const {
    std::vector<RoomPlayer> list;
    for (const auto& [actor, info] : players_) list.push_back(PlayerOf(info));
    return list;
}

std::optional<RoomPlayer> RoomNetwork::Player(int actorNumber) const {
    const auto it = players_.find(actorNumber);
    if (it == players_.end())
        return std::nullopt;
    return PlayerOf(it->second);
}

// Outside a room the change is dropped without a log line. In a room, RoomProps still shows the
// old values right after this call.
void RoomNetwork::SetRoomProperties(engine::RoomProperties props) {
    if (inRoom_)
        runtime_.GetService<engine::RoomClient>().Send(rq::SetRoomProps{std::move(props)});
}

void RoomNetwork::SetLocalPlayerProperties(engine::RoomProperties props) {
    if (inRoom_)
        runtime_.GetService<engine::RoomClient>().Send(rq::SetPlayerProps{std::move(props)});
}

// A second registration under the same name replaces the first. Every client needs the template
// before such an object is announced, since Instantiated skips names it does not know.
void RoomNetwork::RegisterTemplate(std::string name, engine::Template builder) {
    templates_[std::move(name)] = std::move(builder);
}

engine::SceneObject* RoomNetwork::Instantiate(const std::string& templateName,
                                              engine::Vec3 position) {
    if (!inRoom_ || !templates_.contains(templateName))
        return nullptr;
    // Number 0 means "not answered yet": Build then leaves the object out of objects_, and it
    // waits in unnumbered_ instead. The entry and the request must be added in the same order,
    // because Instantiated pairs answers with entries by position alone.
    engine::SceneObject* made = Build(templateName, position, localActor_, 0);
    unnumbered_.push_back(made->Handle());
    runtime_.GetService<engine::RoomClient>().Send(rq::Instantiate{templateName, position});
    return made;
}

void RoomNetwork::AddView(RoomView& view) {
    // Dead views are pruned here because RunCall only steps over them.
    std::erase_if(views_, [](const auto& v) { return v.Empty(); });
    views_.push_back(engine::WeakRef(view));
}

void RoomNetwork::Call(const std::string& method, engine::RoomCallTarget target,
                       engine::RoomArguments args) {
    if (!inRoom_) {
        runtime_.GetLog().Warning("Not in a room: the call " + method + " was not sent");
        return;
    }
    // Queued before it runs here, so that whatever it sends goes out after it.
    runtime_.GetService<engine::RoomClient>().Send(rq::Call{method, target, args});
    // The request above did not move from args, as this local run still needs them.
    if (target == engine::RoomCallTarget::All)
        RunCall(method, args);
}

void RoomNetwork::RunCall(const std::string& method, const engine::RoomArguments& args) {
    bool handled = false;
    // Loops over a copy, since a handler may lead to AddView, which erases from views_ and appends
    // to it. Receive stands on the left of the || so that it runs for each live view; the other
    // way round, the first view to handle the call would keep the rest from getting it.
    for (const auto& view : std::vector(views_))
        if (RoomView* live = view.Get())
            handled = live->Receive(method, args) || handled;
    if (!handled)
        runtime_.GetLog().Warning("No view handles the call " + method);
}

template <class Fn>
void RoomNetwork::Notify(Fn fn) {
    // The loop below also runs over a copy: a listener may add another during an event, and the
    // new one hears from the next event on. One that is gone by its turn is skipped.
    std::erase_if(listeners_, [](const auto& l) { return l.Empty(); });
    for (const auto& listener : std::vector(listeners_))
        if (RoomListener* live = listener.Get())
            fn(*live);
}

void RoomNetwork::Handle(const engine::RoomEvent& event) {
    // One overload for each kind of event. std::visit needs them all, so a new kind without an
    // overload here fails to compile.
    struct {
        RoomNetwork& self;
        void operator()(const ev::Connected&) {
            self.connected_ = true;
            self.Notify([](RoomListener& l) { l.OnConnected(); });
        }
        void operator()(const ev::Joined& e) { self.Joined(e); }
        // Any operation other than "create" is reported as a failed random join.
        void operator()(const ev::JoinFailed& e) {
            if (e.op == "create")
                self.Notify([&](RoomListener& l) { l.OnRoomCreateFailed(e.reason); });
            else
                self.Notify([&](RoomListener& l) { l.OnRandomJoinFailed(e.reason); });
        }
        void operator()(const ev::PlayerEntered& e) {
            self.players_[e.player.actor] = e.player;
            const RoomPlayer player = self.PlayerOf(e.player);
            self.Notify([&](RoomListener& l) { l.OnPlayerArrived(player); });
        }
        void operator()(const ev::PlayerLeft& e) {
            const auto it = self.players_.find(e.actor);
            if (it == self.players_.end())
                return;
            // Taken before the entry is erased and before the master moves on, so isMasterClient
            // still tells listeners whether the departed player was the master.
            const RoomPlayer player = self.PlayerOf(it->second);
            self.players_.erase(it);
            // The service names the lowest remaining actor as the new master right after this
            // event; it is known here already, so that a game handling the leave (choosing who
            // goes next) finds a master among those left.
            if (e.actor == self.masterActor_)
                self.masterActor_ = self.players_.empty() ? 0 : self.players_.begin()->first;
            self.DestroyObjects(e.actor);
            self.Notify([&](RoomListener& l) { l.OnPlayerDeparted(player); });
        }
        void operator()(const ev::PlayerNick& e) {
            if (auto it = self.players_.find(e.actor); it != self.players_.end())
                it->second.nick = e.nick;
        }
        // After a master's departure the number is usually right already, but PlayerLeft does not
        // announce the new master; the notice is given here. An actor not in the list is recorded
        // without a notice.
        void operator()(const ev::MasterChanged& e) {
            self.masterActor_ = e.actor;
            if (auto master = self.Player(e.actor))
                self.Notify([&](RoomListener& l) { l.OnMasterChanged(*master); });
        }
        void operator()(const ev::RoomPropsChanged& e) {
            // Merges key by key: with MatchRound 1 and RoundTurnsLeft 2 stored, a change of
            // RoundTurnsLeft to 1 leaves MatchRound at 1.
            for (const auto& [key, value] : e.props) self.room_.props[key] = value;
            self.Notify([&](RoomListener& l) { l.OnRoomPropsChanged(e.props); });
        }
        void operator()(const ev::PlayerPropsChanged& e) {
            const auto it = self.players_.find(e.actor);
            if (it == self.players_.end())
                return;
            for (const auto& [key, value] : e.props) it->second.props[key] = value;
            const RoomPlayer player = self.PlayerOf(it->second);
            self.Notify([&](RoomListener& l) { l.OnPlayerPropsChanged(player, e.props); });
        }
        void operator()(const ev::Call& e) {
            // The caller ran its own target-all call already.
            if (e.from != self.localActor_)
                self.RunCall(e.method, e.args);
        }
        void operator()(const ev::Instantiated& e) { self.Instantiated(e.object); }
        void operator()(const ev::Left& e) {
            // Cleared first, so in OnRoomLeft InRoom is already false and the player list empty.
            self.ClearRoom();
            self.Notify([&](RoomListener& l) { l.OnRoomLeft(e.reason); });
        }
        void operator()(const ev::Error& e) {
            self.runtime_.GetLog().Warning("The room service refused a request: " + e.code +
                                           (e.message.empty() ? "" : " (" + e.message + ")"));
        }
        void operator()(const ev::Disconnected& e) {
            self.connected_ = false;
            self.ClearRoom();
            self.Notify([&](RoomListener& l) { l.OnDisconnected(e.reason); });
        }
    } visit{*this};
    std::visit(visit, event);
}

void RoomNetwork::Joined(const ev::Joined& joined) {
    // Also empties unnumbered_, so an object in the joined list is built afresh even when this
    // actor owns it. The local and master actors must be set before the objects, since
    // Instantiated compares owners with localActor_.
    ClearRoom();
    inRoom_ = true;
    room_ = joined.room;
    chatChannel_ = joined.chat;
    localActor_ = joined.actor;
    masterActor_ = joined.master;
    for (const auto& player : joined.players) players_[player.actor] = player;
    for (const auto& object : joined.objects) Instantiated(object);
    Notify([](RoomListener& l) { l.OnRoomJoined(); });
}

void RoomNetwork::Instantiated(const engine::RoomObjectInfo& info) {
    // The service numbers this client's own objects in the order it asked for them.
    if (info.owner == localActor_ && !unnumbered_.empty()) {
        const engine::Weak<engine::SceneObject> mine = unnumbered_.front();
        // Removed even if the object has been destroyed meanwhile, to keep the later answers
        // aligned. With A and B asked for and A destroyed, number 7 is used up by A's entry and 8
        // still goes to B.
        unnumbered_.erase(unnumbered_.begin());
        if (engine::SceneObject* object = mine.Get()) {
            object->GetComponent<RoomView>()->objectId_ = info.id;
            objects_.push_back({info.id, info.owner, mine});
        }
        return;
    }
    if (!templates_.contains(info.templateName)) {
        runtime_.GetLog().Warning("No network template named " + info.templateName);
        return;
    }
    Build(info.templateName, info.position, info.owner, info.id);
}

engine::SceneObject* RoomNetwork::Build(const std::string& templateName, engine::Vec3 position,
                                        int owner, int id) {
    // at() throws for an unknown name, so both callers check first. The view's owner and number
    // are set only after the object exists; code that runs while it is being built reads 0 for
    // both.
    engine::SceneObject& made =
        runtime_.CurrentScene().Instantiate(templates_.at(templateName), position);
    RoomView* view = made.GetComponent<RoomView>();
    if (!view)
        view = &made.AddComponent<RoomView>();
    view->owner_ = owner;
    view->objectId_ = id;
    if (id != 0)
        objects_.push_back({id, owner, made.Handle()});
    return &made;
}

// The objects are destroyed before their entries go, and entries whose object had already gone are
// dropped along the way. Copies still waiting for a number are this client's own, so they go only
// with everything or with the local actor.
void RoomNetwork::DestroyObjects(int owner) {
    for (const NetworkObject& object : objects_)
        if (engine::SceneObject* live = object.object.Get();
            live && (owner == 0 || object.owner == owner))
            runtime_.Destroy(*live);
    std::erase_if(objects_, [owner](const NetworkObject& o) {
        return o.object.Empty() || owner == 0 || o.owner == owner;
    });
    if (owner == 0 || owner == localActor_) {
        for (const auto& mine : unnumbered_)
            if (engine::SceneObject* live = mine.Get())
                runtime_.Destroy(*live);
        unnumbered_.clear();
    }
}

// Tells no listener; callers do that. The nick name, connection flag, listeners, views and
// templates stay, as they outlive a room.
void RoomNetwork::ClearRoom() {
    DestroyObjects(0);
    inRoom_ = false;
    room_ = {};
    chatChannel_.clear();
    players_.clear();
    localActor_ = 0;
    masterActor_ = 0;
}

// A snapshot: the local and master flags are worked out now and do not follow a later change of
// master.
RoomPlayer RoomNetwork::PlayerOf(const engine::RoomPlayerInfo& info) const {
    return {.actorNumber = info.actor,
            .nickName = info.nick,
            .isLocal = info.actor == localActor_,
            .isMasterClient = info.actor == masterActor_,
            .customProperties = info.props};
}

}  // namespace fairo
