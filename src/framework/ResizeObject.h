// Sizes a textured quad for the device its picture was made for: 32 texture pixels a world
// unit, and the camera size that shows the device's screen height at that scale.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace framework {

class ResizeObject : public engine::Component {
  public:
    enum class DeviceType : int { Ipod = 0, Iphone5 = 1, Ipad = 2 };

    DeviceType ImageMadeForDevice = DeviceType::Ipad;
    bool isPortraitMode = false;
    std::string CurrentDeviceMode;
    engine::Vec2 _screenPixelSize{1024, 768};
    float _cameraSize = 1;
    bool CorrectTheImage = false;

  protected:
    void OnStart() override { resize(); }
    void OnUpdate() override { resize(); }

  private:
    void resize();
    // The device last logged: the name goes to the log when it changes, not every frame.
    std::string loggedDevice_;
};

}  // namespace framework
