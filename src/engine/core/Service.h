// A service of one runtime (HTTP, physics, widgets, audio ...), created on first request and
// destroyed with the runtime after every scene object. The hooks run at their points of the
// frame, in the order the services were created.
#pragma once

namespace engine {

class Service {
  public:
    virtual ~Service() = default;
    // After input is read, before background completions: user-interface events.
    virtual void HandleInput() {}
    // After background completions, before new components start: fixed physics steps.
    virtual void BeforeUpdate() {}
};

}  // namespace engine
