// Whether the device can reach a server now. The device counts as online while a network
// interface other than loopback is up and has an address; a server on a loopback address is
// always reachable. Tests (and a developer menu) can force the answer either way.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Service.h"

namespace engine {

class Runtime;

class Reachability : public Service {
  public:
    explicit Reachability(Runtime&) {}

    bool CanReach(std::string_view serverUrl) const;
    // Overrides the check; none restores it.
    void Force(std::optional<bool> reachable) { forced_ = reachable; }

  private:
    std::optional<bool> forced_;
};

// A non-loopback interface is up and running with an IPv4 or IPv6 address.
bool DeviceHasNetwork();

}  // namespace engine
