/*
 * An address set for this run wins; otherwise each call derives one afresh from the event server's
 * base URL, so no derived address is kept.
 */
#include "scribble/ChatSettings.h"

#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "engine/net/Url.h"

namespace fairo {

std::string ChatSettings::Url() const {
    if (!url_.empty())
        return url_;
    return engine::WebSocketAddressBeside(runtime_.GetService<ServerSettings>().BaseUrl(), "/chat");
}

std::string ChatSettings::AppId() {
    return FAIRO_CHAT_APP_ID;
}

std::string ChatSettings::AppVersion() {
    return FAIRO_CHAT_APP_VERSION;
}

}  // namespace fairo
