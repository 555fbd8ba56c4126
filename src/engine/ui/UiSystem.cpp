/*
 * Finds which widget the pointer or the keyboard acts on and passes the input to it. Hit testing
 * walks the draw order from the front, and the result of a press is kept in a weak handle until
 * the release, which decides whether it was a click. Focus is a second weak handle, set by clicks,
 * by Tab and by callers of Focus. Both are looked up again at each use, so an object that has gone
 * simply reads as none.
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

// A missing, disabled or non-interactable component counts as not usable.
template <class T>
bool Usable(const SceneObject& object) {
    const T* c = object.GetComponent<T>();
    return c && c->IsActiveAndEnabled() && c->interactable;
}

void AppendInDrawOrder(SceneObject* object, std::vector<SceneObject*>& out) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object->ActiveInHierarchy())
        return;
    out.push_back(object);
    for (SceneObject* child : object->Children()) AppendInDrawOrder(child, out);
}

// A raycast-target image takes presses without being a control, and so shields whatever lies
// behind it.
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
    // Two passes over the roots put the marked ones last and keep the scene's order within each
    // group. Only the marker on a root counts; on a child it has no effect here.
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
    // Draw order runs back to front, so the reverse walk meets the topmost object first. An object
    // without its own UiRect is passed over, since ScreenRectOf would answer with its parent's
    // area.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (TakesPresses(**it) && (*it)->GetComponent<UiRect>() &&
            ScreenRectOf(**it).Contains(point) && VisibleThroughScrollViews(**it, point))
            return *it;
    return nullptr;
}

SceneObject* UiSystem::ControlAt(Vec2 point) const {
    // Only the frontmost hit is considered: a button under a raycast-target image gives none, not
    // the button.
    SceneObject* hit = HitAt(point);
    return hit && IsUsableControl(*hit) ? hit : nullptr;
}

SceneObject* UiSystem::FocusedControl() const {
    // The handle is kept while the control is unusable, so focus returns if it becomes usable
    // again before the focus moves.
    SceneObject* object = focused_.Get();
    return object && IsUsableControl(*object) ? object : nullptr;
}

TextField* UiSystem::FocusedField() const {
    SceneObject* object = FocusedControl();
    return object ? object->GetComponent<TextField>() : nullptr;
}

void UiSystem::Focus(TextField* field) {
    FocusControl(field ? &field->Object() : nullptr);
}

void UiSystem::FocusControl(SceneObject* control) {
    // The old field's flags are cleared before the new one's are set; in the other order, focusing
    // the same field again would leave it unfocused.
    if (SceneObject* old = focused_.Get())
        if (auto* field = old->GetComponent<TextField>()) {
            field->focused_ = false;
            field->allSelected_ = false;
        }
    focused_ = control ? control->Handle() : Weak<SceneObject>();
    if (control)
        if (auto* field = control->GetComponent<TextField>())
            field->focused_ = true;
}

std::vector<SceneObject*> UiSystem::KeyboardOrder() const {
    std::vector<SceneObject*> fields;
    std::vector<SceneObject*> others;
    for (SceneObject* o : Controls()) {
        // Reachability is tested at the centre only: a control whose centre is covered, or
        // scrolled out of view, is skipped even if an edge shows.
        if (!o->GetComponent<UiRect>() || ControlAt(ScreenRectOf(*o).Center()) != o)
            continue;
        if (Usable<TextField>(*o))
            fields.push_back(o);
        else if (Usable<Button>(*o) || Usable<Toggle>(*o))
            others.push_back(o);
    }
    fields.insert(fields.end(), others.begin(), others.end());
    return fields;
}

// The press comes before the release, so both in one frame still make a click, and the keyboard
// comes last, so keys already reach a field clicked in this frame.
void UiSystem::HandleInput() {
    Input& input = runtime_.GetInput();
    if (input.PointerDown()) {
        SceneObject* hit = HitAt(input.PointerPosition());
        // Set anew by each press and not cleared on release, so it can still be read in the frame
        // where the press ends.
        pressOnWidget_ = hit != nullptr;
        pressed_ = hit && IsUsableControl(*hit) ? hit->Handle() : Weak<SceneObject>();
        if (SceneObject* p = pressed_.Get())
            if (auto* button = p->GetComponent<Button>())
                button->pressed_ = true;
    }
    if (input.PointerUp())
        Release(input.PointerPosition());

    if (TextField* field = FocusedField()) {
        // Select all precedes typed text, so when both arrive in one frame the typed text replaces
        // the old.
        if (input.KeyDown(Key::SelectAll))
            field->SelectAll();
        if (!input.TypedText().empty())
            field->Type(input.TypedText());
        if (input.KeyDown(Key::Backspace))
            field->Backspace();
        if (input.KeyDown(Key::Enter))
            field->Submit();
    } else if (SceneObject* control = FocusedControl(); control && input.KeyDown(Key::Enter)) {
        if (auto* toggle = control->GetComponent<Toggle>())
            toggle->SetIsOn(!toggle->IsOn());
        if (auto* button = control->GetComponent<Button>())
            button->Click();
    }
    // Tab is handled after the other keys, which therefore go to the control that had the focus
    // before it moved.
    if (input.KeyDown(Key::Tab))
        FocusNext();
}

void UiSystem::Release(Vec2 position) {
    // The press is forgotten and the button's pressed look ended before any handler runs, wherever
    // the release lands.
    SceneObject* pressed = pressed_.Get();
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
        // Focus is dropped before the handlers run, so a handler that focuses a field keeps that
        // focus.
        Focus(nullptr);
        if (auto* toggle = pressed->GetComponent<Toggle>())
            toggle->SetIsOn(!toggle->IsOn());
        if (auto* button = pressed->GetComponent<Button>())
            button->Click();
    }
}

void UiSystem::FocusNext() {
    const std::vector<SceneObject*> order = KeyboardOrder();
    if (order.empty())
        return;
    // With nothing focused, or a focused control outside the order, the search ends at end() and
    // Tab goes to the first entry; from the last entry it wraps round to the first.
    const auto it = std::find(order.begin(), order.end(), FocusedControl());
    FocusControl(it == order.end() || it + 1 == order.end() ? order.front() : *(it + 1));
}

}  // namespace engine
