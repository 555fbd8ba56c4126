// A component that hears the room service's events, on the main thread, once it has been
// added with RoomNetwork::AddListener. Every handler does nothing unless overridden. Events
// stop with the component's object.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/net/RoomData.h"
#include "scribble/RoomPlayer.h"

namespace fairo {

class RoomListener : public engine::Component {
  public:
    // Connected to the service: the game may join a room now.
    virtual void OnConnected() {}
    virtual void OnRoomJoined() {}
    virtual void OnRandomJoinFailed(const std::string& /*reason*/) {}
    virtual void OnRoomCreateFailed(const std::string& /*reason*/) {}
    // Another player came into the room or went out of it.
    virtual void OnPlayerArrived(const RoomPlayer& /*player*/) {}
    virtual void OnPlayerDeparted(const RoomPlayer& /*player*/) {}
    // The changed keys, on every client, the setter's included.
    virtual void OnRoomPropsChanged(const engine::RoomProperties& /*changed*/) {}
    virtual void OnPlayerPropsChanged(const RoomPlayer& /*player*/,
                                      const engine::RoomProperties& /*changed*/) {}
    virtual void OnMasterChanged(const RoomPlayer& /*newMaster*/) {}
    // "left", "seat lapsed", "closed", "taken over", "connection lost" ...
    virtual void OnRoomLeft(const std::string& /*reason*/) {}
    virtual void OnDisconnected(const std::string& /*reason*/) {}
};

}  // namespace fairo
