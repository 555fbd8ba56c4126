// A push button of a framework screen, pressed as a finger presses it: a press on the picture
// shows the selected texture; a release on it within 50 pixels of the press selects the button
// through its screen, or, without a screen or after a longer slide, calls the button's own
// callback. A release elsewhere does nothing. Hit tests go through a camera: the pointer is
// taken relative to the camera's viewport.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/ui/Camera.h"
#include "framework/Delegate.h"
#include "framework/GUIItem.h"

namespace framework {

class GUIItemButton : public GUIItem {
  public:
    using clickCallBack = Delegate<>;
    // A release this far from its press, in pixels, or further, is a slide, not a selection.
    static constexpr float kSelectDistance = 50;

    std::string _texNormalState;
    std::string _texSelectedState;
    std::string _texHoverState;
    std::string _texDisabledState;
    bool _HighLiteOnHover = false;
    bool mbButtonHover = false;
    bool mbMouseClicked = false;
    bool mbDisabled = false;
    bool mbRespondsToInput = true;
    clickCallBack _CallBack;
    engine::Vec3 mViewRectPosOffset;  // pixels of the camera viewport's bottom-left corner
    engine::Weak<engine::Camera> mCamera;
    engine::Vec2 mTouchPos;

    void setCamera(engine::Camera& camera);
    void setDisabled(bool state);
    void setRespondToInput(bool flag) { mbRespondsToInput = flag; }

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void handlePointer();
    void updateViewRectOffset(const engine::Camera& camera);
    bool hits(engine::Vec2 pointer, const engine::Camera& camera) const;
    void show(const std::string& texture);
};

}  // namespace framework
