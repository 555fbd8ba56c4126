// Where the room service is, for one runtime: beside the event server in use (its host and
// port, wss for https, the path "/rooms") unless this run names another address.
#pragma once

#include <string>

#include "engine/core/Service.h"

namespace engine {
class Runtime;
}

namespace fairo {

class RoomSettings : public engine::Service {
  public:
    explicit RoomSettings(engine::Runtime& runtime) : runtime_(runtime) {}

    std::string Url() const;
    // Replaces the derived address (the app's --rooms option); empty restores it.
    void SetUrl(std::string url) { url_ = std::move(url); }

  private:
    engine::Runtime& runtime_;
    std::string url_;
};

}  // namespace fairo
