// One player of the room as a client sees it.
#pragma once

#include <string>

#include "engine/net/RoomData.h"

namespace fairo {

struct RoomPlayer {
    int actorNumber = 0;  // unique in the room, from 1, never reused there
    std::string nickName{};
    bool isLocal = false;
    bool isMasterClient = false;
    engine::RoomProperties customProperties{};
};

}  // namespace fairo
