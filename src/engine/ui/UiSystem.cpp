/*
 * Finds the widget under the pointer and turns presses, releases and keys into calls on it.
 * DrawOrder flattens the scene, HitAt searches that list from the front, and HandleInput remembers
 * the pressed control until Release decides whether it was clicked. The pressed and focused
 * objects are held weakly and looked up again on use, since either may be gone by a later frame.
 * Keys go to whatever FocusedField returns after the pointer has been handled.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawnOnTop.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

template <class T>
bool Usable(const SceneObject& object) {
    const T* c = object.GetComponent<T>();
    return c && c->IsActiveAndEnabled() && c->interactable;
}

void AppendInDrawOrder(SceneObject* object, std::vector<SceneObject*>& out) {
    // An inactive object drops out with its whole subtree.
    if (!object->ActiveInHierarchy())
        return;
    out.push_back(object);
    for (SceneObject* child : object->Children()) AppendInDrawOrder(child, out);
}

// An image that is a raycast target takes presses even when the control on the same object is not
// usable. Such an object still blocks what lies behind it: HitAt returns it, while ControlAt
// returns null.
bool TakesPresses(const SceneObject& object) {
    if (IsUsableControl(object))
        return true;
    const Image* image = object.GetComponent<Image>();
    return image && image->IsActiveAndEnabled() && image->raycastTarget;
}

}  // namespace

bool IsUsableControl(const SceneObject& object) {
    if (!object.ActiveInHierarchy())
        return false;
    return Usable<Button>(object) || Usable<TextField>(object) || Usable<Toggle>(object) ||
           Usable<Slider>(object);
}

std::vector<SceneObject*> UiSystem::DrawOrder() const {
    const std::vector<SceneObject*> roots = runtime_.CurrentScene().Roots();
    std::vector<SceneObject*> order;
    // Two passes over the same roots keep creation order within each group. Only the root is
    // checked for DrawnOnTop; its descendants follow it.
    for (const bool onTop : {false, true})
        for (SceneObject* root : roots)
            if ((root->GetComponent<DrawnOnTop>() != nullptr) == onTop)
                AppendInDrawOrder(root, order);
    return order;
}

std::vector<SceneObject*> UiSystem::Controls() const {
    std::vector<SceneObject*> controls;
    for (SceneObject* o : DrawOrder())
        if (IsUsableControl(*o))
            controls.push_back(o);
    return controls;
}

SceneObject* UiSystem::HitAt(Vec2 point) const {
    const auto order = DrawOrder();
    // Walks from the front, so the first match is the topmost. The UiRect test is needed because
    // ScreenRectOf would give an object without one its parent's area.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (TakesPresses(**it) && (*it)->GetComponent<UiRect>() &&
            ScreenRectOf(**it).Contains(point) && VisibleThroughScrollViews(**it, point))
            return *it;
    return nullptr;
}

SceneObject* UiSystem::ControlAt(Vec2 point) const {
    SceneObject* hit = HitAt(point);
    return hit && IsUsableControl(*hit) ? hit : nullptr;
}

// A focused object that is gone or no longer usable counts as no focus, so keys stop reaching it.
TextField* UiSystem::FocusedField() const {
    SceneObject* object = focused_.Get();
    if (!object || !IsUsableControl(*object))
        return nullptr;
    return object->GetComponent<TextField>();
}

void UiSystem::Focus(TextField* field) {
    if (TextField* old = FocusedField())
        old->focused_ = false;
    focused_ = field ? field->Object().Handle() : Weak<SceneObject>();
    if (field)
        field->focused_ = true;
}

void UiSystem::HandleInput() {
    Input& input = runtime_.GetInput();
    if (input.PointerDown()) {
        SceneObject* hit = HitAt(input.PointerPosition());
        // Stays as set after the release, until the next press. It is also true for a plain image,
        // which never becomes pressed_.
        pressOnWidget_ = hit != nullptr;
        pressed_ = hit && IsUsableControl(*hit) ? hit->Handle() : Weak<SceneObject>();
        if (SceneObject* p = pressed_.Get())
            if (auto* button = p->GetComponent<Button>())
                button->pressed_ = true;
    }
    // Runs before the keyboard part, so text typed in the same frame as a click goes to the newly
    // focused field.
    if (input.PointerUp())
        Release(input.PointerPosition());

    if (TextField* field = FocusedField()) {
        if (!input.TypedText().empty())
            field->Type(input.TypedText());
        if (input.KeyDown(Key::Backspace))
            field->Backspace();
        if (input.KeyDown(Key::Enter))
            field->Submit();
    }
    // Comes last, so this frame's text, Backspace and Enter still go to the field that had the
    // focus.
    if (input.KeyDown(Key::Tab))
        FocusNextField();
}

void UiSystem::Release(Vec2 position) {
    SceneObject* pressed = pressed_.Get();
    // Cleared before any handler runs, so one press gives at most one click.
    pressed_.Reset();
    if (pressed)
        if (auto* button = pressed->GetComponent<Button>())
            button->pressed_ = false;
    // Pressing anywhere but a field ends typing there.
    if (!pressed || ControlAt(position) != pressed) {
        // A press that began on a field and ended elsewhere leaves the focus as it was.
        if (!pressed || !pressed->GetComponent<TextField>())
            Focus(nullptr);
        return;
    }
    if (auto* field = pressed->GetComponent<TextField>()) {
        Focus(field);
    } else {
        Focus(nullptr);
        if (auto* toggle = pressed->GetComponent<Toggle>())
            toggle->SetIsOn(!toggle->IsOn());
        if (auto* button = pressed->GetComponent<Button>())
            button->Click();
    }
}

void UiSystem::FocusNextField() {
    std::vector<TextField*> fields;
    for (SceneObject* o : Controls())
        if (auto* f = o->GetComponent<TextField>())
            fields.push_back(f);
    if (fields.empty())
        return;
    const auto it = std::find(fields.begin(), fields.end(), FocusedField());
    // Wraps from the last field to the first. With nothing focused, the search for null finds no
    // entry and also leads to the first field.
    Focus(it == fields.end() || it + 1 == fields.end() ? fields.front() : *(it + 1));
}

}  // namespace engine
