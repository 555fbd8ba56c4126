// A request to the event server made ready by WebService: nothing leaves the device until it
// is started on a screen object, whose life bounds the callback.
#pragma once

#include <functional>
#include <utility>

namespace engine {
class SceneObject;
}

namespace fairo {

class [[nodiscard]] WebTask {
  public:
    explicit WebTask(std::function<void(engine::SceneObject&)> start) : start_(std::move(start)) {}

    // Sends the request now; its callback runs only while `owner` lives.
    void Start(engine::SceneObject& owner) const { start_(owner); }

  private:
    std::function<void(engine::SceneObject&)> start_;
};

}  // namespace fairo
