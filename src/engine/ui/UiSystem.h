// Routes the pointer and the keyboard to widgets, before any component sees the frame's input:
// a press and a release on the same control is a click; a click on a text field focuses it;
// typed text, Backspace, Select all and Enter (submit) go to the focused field. Tab moves the
// focus through the fields and then the buttons and toggles that a press could reach, and
// Enter clicks a focused button or flips a focused toggle. Widgets
// drawn later lie on top: the draw order is the scene's roots in creation order, those marked
// DrawnOnTop after all others, each followed by its children in order.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/core/Weak.h"

namespace engine {

class Runtime;
class SceneObject;
class TextField;

class UiSystem : public Service {
  public:
    explicit UiSystem(Runtime& runtime) : runtime_(runtime) {}

    void HandleInput() override;

    // Every active object in draw order, back to front.
    std::vector<SceneObject*> DrawOrder() const;
    // The active, usable controls (buttons, text fields, toggles, sliders), back to front.
    std::vector<SceneObject*> Controls() const;
    // The frontmost object under the point that takes pointer presses (a control or a
    // raycast-target image), or none. What a scroll view hides takes no presses.
    SceneObject* HitAt(Vec2 screenPoint) const;
    // The frontmost usable control under the point, or none.
    SceneObject* ControlAt(Vec2 screenPoint) const;
    // True while the pointer's current press began on a widget that takes presses: screens
    // that react to taps on the world behind the widgets ignore such presses.
    bool PressOnWidget() const { return pressOnWidget_; }

    TextField* FocusedField() const;
    void Focus(TextField* field);
    // The control the keyboard acts on (a field, a button or a toggle), or none.
    SceneObject* FocusedControl() const;
    // The fields, then the buttons and toggles, that a press could reach now, in the order Tab
    // visits them.
    std::vector<SceneObject*> KeyboardOrder() const;

  private:
    void Release(Vec2 position);
    void FocusControl(SceneObject* control);
    void FocusNext();

    Runtime& runtime_;
    Weak<SceneObject> pressed_;
    Weak<SceneObject> focused_;
    bool pressOnWidget_ = false;
};

// True when the object takes clicks now: active, with an enabled, usable control.
bool IsUsableControl(const SceneObject& object);

}  // namespace engine
