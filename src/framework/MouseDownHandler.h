// Whether the pointer is over this object: every frame a ray along the view axis through the
// pointer's world point finds the first collider it meets, and the flag holds when that
// collider is this object's. On iOS devices the flag also drops whenever the pointer is not
// held.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/ui/Camera.h"

namespace framework {

class MouseDownHandler : public engine::Component {
  public:
    // The main camera, taken on creation when none is set.
    engine::Weak<engine::Camera> mCameraToDetectMouseDown;
    bool isMouseOver = false;

  protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace framework
