/*
 * Works out the room address afresh at each call, so an override set or cleared later counts from
 * the next call.
 */
#include "scribble/RoomSettings.h"

#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "engine/net/Url.h"

namespace fairo {

std::string RoomSettings::Url() const {
    if (!url_.empty())
        return url_;
    return engine::WebSocketAddressBeside(runtime_.GetService<ServerSettings>().BaseUrl(),
                                          "/rooms");
}

}  // namespace fairo
