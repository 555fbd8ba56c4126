// A window onto a taller content widget: the content is a child whose rectangle may be larger
// than the view's, it is scrolled by dragging inside the view, and the view shows (and takes
// presses for) only what lies inside its own rectangle. Scrolling is vertical, by dragging or by
// the mouse wheel turned over the view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace engine {

class SceneObject;

class ScrollView : public Component {
  public:
    // The scrolled child; its UiRect's offsets move as it scrolls.
    Weak<SceneObject> content;

    // How far the content is scrolled, in screen pixels from its top (0: top in view).
    float ScrolledPixels() const;
    // Scrolls by this many screen pixels (positive: further down the content), within its ends.
    void ScrollBy(float pixels);
    // Scrolls to the end of the content: its bottom edge on the view's.
    void ScrollToBottom();
    // Reference pixels one wheel step scrolls.
    static constexpr float kWheelStep = 60;

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    bool dragging_ = false;
    Vec2 last_;
};

// True when the point lies inside every scroll view that holds the object: what a scroll view
// hides is neither drawn nor pressed there.
bool VisibleThroughScrollViews(const SceneObject& object, Vec2 screenPoint);

}  // namespace engine
