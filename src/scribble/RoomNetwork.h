// The game's side of the realtime room service, for one runtime: the local nick name, the
// connection, joining and creating rooms, the room's players and properties, the master
// client, remote calls (through RoomView) and network-instantiated objects. Built on the
// engine's RoomClient; all of it runs on the main thread, and events reach the RoomListener
// components that have been added.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Service.h"
#include "engine/core/Weak.h"
#include "engine/net/RoomData.h"
#include "scribble/RoomPlayer.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace fairo {

class RoomListener;
class RoomView;

class RoomNetwork : public engine::Service {
  public:
    explicit RoomNetwork(engine::Runtime& runtime) : runtime_(runtime) {}

    // The name every client sees for this player; sent at once when connected.
    void SetNickName(std::string nick);
    const std::string& NickName() const { return nick_; }

    // Connects to the room service (RoomSettings) with the stored sign-in token. Its events
    // end with `owner` (the match controller's object).
    void Connect(engine::SceneObject& owner);
    // Leaves the room the player is in (OnRoomLeft follows), then closes the connection.
    void Disconnect();
    bool IsConnected() const { return connected_; }

    void AddListener(RoomListener& listener);

    // An open room with space, the fullest first: OnRoomJoined or OnRandomJoinFailed.
    void JoinRandomRoom(int maxPlayers);
    // OnRoomJoined, or OnRoomCreateFailed when the name is taken.
    void CreateRoom(std::string name, int maxPlayers);
    void LeaveRoom();

    bool InRoom() const { return inRoom_; }
    const std::string& RoomName() const { return room_.name; }
    int RoomMaxPlayers() const { return room_.maxPlayers; }
    const engine::RoomProperties& RoomProps() const { return room_.props; }
    // The room's private chat channel, new for every room; empty outside a room.
    const std::string& ChatChannel() const { return chatChannel_; }
    // Every player of the room, by actor number.
    std::vector<RoomPlayer> PlayerList() const;
    std::optional<RoomPlayer> Player(int actorNumber) const;
    int LocalActorNumber() const { return localActor_; }
    // True on exactly one client of a room.
    bool IsMasterClient() const { return inRoom_ && localActor_ == masterActor_; }

    // Merged into the room's, or the local player's, properties. The change takes effect
    // when the service announces it to every client, this one included.
    void SetRoomProperties(engine::RoomProperties props);
    void SetLocalPlayerProperties(engine::RoomProperties props);

    // The builders of objects that can be network-instantiated, by template name.
    void RegisterTemplate(std::string name, engine::Template builder);
    // Makes the local copy at once (with a RoomView owned by this player) and a copy on every
    // other client. Null when not in a room or the template is unknown.
    engine::SceneObject* Instantiate(const std::string& templateName, engine::Vec3 position);

  private:
    friend class RoomView;

    struct NetworkObject {
        int id = 0;
        int owner = 0;
        engine::Weak<engine::SceneObject> object;
    };

    void AddView(RoomView& view);
    void Call(const std::string& method, engine::RoomCallTarget target, engine::RoomArguments args);
    void RunCall(const std::string& method, const engine::RoomArguments& args);

    void Handle(const engine::RoomEvent& event);
    void Joined(const engine::room_event::Joined& joined);
    void Instantiated(const engine::RoomObjectInfo& info);
    engine::SceneObject* Build(const std::string& templateName, engine::Vec3 position, int owner,
                               int id);
    void DestroyObjects(int owner);  // 0: every network object
    void ClearRoom();
    RoomPlayer PlayerOf(const engine::RoomPlayerInfo& info) const;
    template <class Fn>
    void Notify(Fn fn);

    engine::Runtime& runtime_;
    std::string nick_;
    bool connected_ = false;
    std::vector<engine::Weak<RoomListener>> listeners_;
    std::vector<engine::Weak<RoomView>> views_;
    std::map<std::string, engine::Template> templates_;

    bool inRoom_ = false;
    engine::RoomInfo room_;
    std::string chatChannel_;
    std::map<int, engine::RoomPlayerInfo> players_;
    int localActor_ = 0;
    int masterActor_ = 0;
    std::vector<NetworkObject> objects_;
    // Local copies waiting for the service's number, in the order they were made.
    std::vector<engine::Weak<engine::SceneObject>> unnumbered_;
};

}  // namespace fairo
