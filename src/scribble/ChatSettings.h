// Where the chat service is, for one runtime, and how the app names itself there: beside the
// event server in use (its host and port, wss for https, the path "/chat") unless this run names
// another address; the application identity and version are the build's.
#pragma once

#include <string>

#include "engine/core/Service.h"

namespace engine {
class Runtime;
}

namespace fairo {

class ChatSettings : public engine::Service {
  public:
    explicit ChatSettings(engine::Runtime& runtime) : runtime_(runtime) {}

    std::string Url() const;
    // Replaces the derived address (the app's --chat option); empty restores it.
    void SetUrl(std::string url) { url_ = std::move(url); }

    // The FAIRO_CHAT_APP_ID and FAIRO_CHAT_APP_VERSION cache variables: a 36-character GUID,
    // and "1" unless the build says otherwise.
    static std::string AppId();
    static std::string AppVersion();

  private:
    engine::Runtime& runtime_;
    std::string url_;
};

}  // namespace fairo
