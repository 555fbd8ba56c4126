// Where the event server is, for one runtime: the build's default base address unless the
// command line named another.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Service.h"

namespace engine {
class Runtime;
}

namespace fairo {

class ServerSettings : public engine::Service {
  public:
    explicit ServerSettings(engine::Runtime& runtime);

    const std::string& BaseUrl() const { return baseUrl_; }
    // A missing final "/" is added, so that endpoint paths append cleanly.
    void SetBaseUrl(std::string url);
    // The base address followed by an endpoint path.
    std::string Address(std::string_view endpoint) const {
        return baseUrl_ + std::string(endpoint);
    }

  private:
    std::string baseUrl_;
};

}  // namespace fairo
