/*
 * Finds the object a script names and works out where on the screen a finger would touch it.
 * FindOne narrows the matches of FindActive to exactly one, PlaceOf turns an object into a point
 * and the rectangle it should lie in, and PressPoint tests that point against the rectangle and
 * against what the UI system hits there. No state is kept between calls, so an answer holds only
 * for the moment of asking: an object that moves has to be asked about again.
 */
#include "app/SceneQuery.h"

#include <algorithm>
#include <cstdio>

#include "app/ScriptParser.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/GuiPlacement.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace fairo {

namespace {

// An object below a UiRect counts as a widget without having one itself. Only the component's
// presence is tested, not whether it is enabled.
bool HasWidgetPlace(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (o->GetComponent<engine::UiRect>())
            return true;
    return false;
}

// A plain image counts only while it is active, enabled and a raycast target. A caption with
// neither control nor image does not count, which PressPoint relies on.
bool TakesPresses(const engine::SceneObject& object) {
    if (engine::IsUsableControl(object))
        return true;
    const auto* image = object.GetComponent<engine::Image>();
    return image && image->IsActiveAndEnabled() && image->raycastTarget;
}

bool IsAncestor(const engine::SceneObject& ancestor, const engine::SceneObject& object) {
    for (const engine::SceneObject* o = object.Parent(); o; o = o->Parent())
        if (o == &ancestor)
            return true;
    return false;
}

// A viewport from x 600, 400 wide, in a window 800 wide gives left 600, right min(1000, 800) = 800
// and width 200. Rectangles that do not meet get size 0, never a negative one.
engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace

// Rounds to whole pixels: 412.6 and 80.2 give "(413, 80)".
std::string FormatPoint(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

std::vector<engine::SceneObject*> FindActive(engine::Runtime& runtime, const std::string& path) {
    std::vector<engine::SceneObject*> found;
    // An object being destroyed can still be in the scene's list; counting it could make a name
    // ambiguous.
    for (engine::SceneObject* o : runtime.CurrentScene().Objects())
        if (o->ActiveInHierarchy() && !o->IsBeingDestroyed() && engine::MatchesPath(*o, path))
            found.push_back(o);
    return found;
}

engine::SceneObject& FindOne(engine::Runtime& runtime, const std::string& path) {
    const auto found = FindActive(runtime, path);
    if (found.empty())
        throw ScriptError("no active object named \"" + path + "\" in scene \"" +
                          runtime.CurrentScene().Name() + "\"");
    if (found.size() > 1) {
        std::string list;
        for (const engine::SceneObject* o : found) list += (list.empty() ? "" : ", ") + o->Path();
        throw ScriptError("\"" + path + "\" names " + std::to_string(found.size()) +
                          " active objects (" + list + "); name one by its path");
    }
    return *found.front();
}

// The point is not clamped to the view: PressPoint tests whether it lies inside, and IntoViewDrag
// measures how far outside it is.
ScreenPlace PlaceOf(engine::Runtime& runtime, const engine::SceneObject& object,
                    const std::string& name) {
    const engine::Screen& screen = runtime.GetScreen();
    const engine::Rect window{0, 0, static_cast<float>(screen.Width()),
                              static_cast<float>(screen.Height())};
    if (HasWidgetPlace(object))
        return {engine::ScreenRectOf(object).Center(), window, false};
    // A disabled picture falls through to the camera and is placed by its position in the world.
    if (const auto* picture = object.GetComponent<engine::GuiTexture>();
        picture && picture->IsActiveAndEnabled())
        return {engine::GuiScreenRect(*picture).Center(),
                Intersection(engine::GuiViewport(object), window), false};
    const engine::Camera* camera = engine::Camera::Main(runtime.CurrentScene());
    if (!camera)
        throw ScriptError("\"" + name + "\" is no widget, and the scene has no main camera to " +
                          "see it through");
    return {camera->WorldToScreenPoint(object.GetTransform().Position()),
            Intersection(camera->PixelRect(), window), true};
}

engine::Vec2 PressPoint(engine::Runtime& runtime, engine::SceneObject& object,
                        const std::string& name) {
    const ScreenPlace place = PlaceOf(runtime, object, name);
    if (!place.view.Contains(place.point))
        throw ScriptError("\"" + name + "\" lies outside the " +
                          (place.inWorld ? "camera's view" : "window") + ", its centre at " +
                          FormatPoint(place.point));
    // A press goes to the frontmost object that takes presses; pressing the caption of a button
    // reaches the button, as it would under a finger.
    engine::SceneObject* hit = runtime.GetService<engine::UiSystem>().HitAt(place.point);
    if (hit == &object)
        return place.point;
    // For a button's caption, hit is the button, an ancestor, so the press is allowed. A world
    // object passes when no UI lies over it. An object that takes presses itself must be the one
    // hit.
    if (!TakesPresses(object) && (!hit || IsAncestor(*hit, object)))
        return place.point;
    if (!hit)
        throw ScriptError("\"" + name + "\" takes no press at " + FormatPoint(place.point) +
                          ": its scroll view hides it there");
    throw ScriptError("\"" + name + "\" is covered by \"" + hit->Path() + "\" at " +
                      FormatPoint(place.point));
}

// An active label wins over a GuiText. Empty text comes back as an empty string, while nullopt
// means that neither component is active.
std::optional<std::string> TextShownBy(const engine::SceneObject& object) {
    if (const auto* label = object.GetComponent<engine::Label>();
        label && label->IsActiveAndEnabled())
        return label->text;
    if (const auto* text = object.GetComponent<engine::GuiText>();
        text && text->IsActiveAndEnabled())
        return text->text;
    return std::nullopt;
}

}  // namespace fairo
