// The widget kit scene builders lay out their screens with, on the 540 x 960 reference screen:
// each builder takes where the widget goes (`Place`) and how it looks (a style), both filled with
// designated initializers, so that a call reads as the layout it makes.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/TextField.h"

namespace engine::widgets {

// Where a widget goes: its centre `offset` away from `anchor` of the parent's rectangle (or of
// the screen). With `top` set it hangs from the parent's top edge instead: its own top edge
// `top` below it, its centre `offset.x` off the middle.
struct Place {
    std::string name{};
    SceneObject* parent = nullptr;
    Vec2 anchor{0.5f, 0.5f};
    Vec2 size{};
    Vec2 offset{};
    std::optional<float> top{};
};

struct PanelStyle {
    Color color = Color::White();
    float cornerRadius = 0;
};

struct TextStyle {
    std::string text{};
    float fontSize = 28;
    Color color = Color::Black();
    bool bold = false;
    TextAlign align = TextAlign::Center;
};

// A filled control whose caption is the label of a child widget covering it.
struct ButtonStyle {
    std::string caption{};
    Color fill = Color::White();
    Color ink = Color::White();
    float fontSize = 24;
    bool bold = true;
    float cornerRadius = 18;
    std::string captionName = "Text";
    float captionInset = 6;  // reference pixels kept free on every side of the caption
};

struct FieldStyle {
    std::string placeholder{};
    ContentType contentType = ContentType::Standard;
    Color fill = Color::White();
    float cornerRadius = 8;
    float fontSize = 28;
};

// A textured quad in the world; `sortingOrder` puts quads further back first.
struct SpriteStyle {
    Vec2 size{};
    std::string texture{};
    int sortingOrder = 0;
};

// What a control does when clicked; it gets the control's own object (controls that one
// handler routes by name).
using ClickHandler = std::function<void(SceneObject& control)>;

SceneObject& Widget(Scene& scene, const Place& place);
// A widget placed one way on a portrait screen and another on a landscape one.
SceneObject& Widget(Scene& scene, OrientationLayout& layout, std::string name, SceneObject& parent,
                    Placement portrait, Placement landscape);
// A widget over the whole parent (or screen), `inset` reference pixels in from every side.
SceneObject& Fill(Scene& scene, std::string name, SceneObject* parent = nullptr, float inset = 0);
// A filled band across the whole top of the parent (or screen), `height` reference pixels high,
// however wide the window.
SceneObject& TopBand(Scene& scene, std::string name, SceneObject* parent, float height,
                     Color color);
// A widget over the parent (or screen) but for its top `height` reference pixels.
SceneObject& BelowTop(Scene& scene, std::string name, SceneObject* parent, float height);
// Where a widget goes when it hangs from the parent's top edge: its own top edge `top` below
// it, its centre `x` off the middle.
Placement HangFromTop(Vec2 size, float top, float x = 0);
// A filled rectangle over the whole parent (or screen) that takes the presses it covers.
SceneObject& Cover(Scene& scene, std::string name, Color color, SceneObject* parent = nullptr);
// A filled rectangle that takes the presses it covers.
SceneObject& Panel(Scene& scene, const Place& place, PanelStyle style);

Label& Text(SceneObject& object, TextStyle style);
Label& Text(Scene& scene, const Place& place, TextStyle style);

// Makes `object` a button with its caption child.
Button& MakeButton(Scene& scene, SceneObject& object, ButtonStyle style, ClickHandler onClick);
Button& MakeButton(Scene& scene, const Place& place, ButtonStyle style, ClickHandler onClick);

TextField& Field(Scene& scene, const Place& place, FieldStyle style);

QuadRenderer& Sprite(SceneObject& object, SpriteStyle style);
// A sprite of its own object, centred at `position` (world units, in the parent's space).
SceneObject& Sprite(Scene& scene, std::string name, SceneObject* parent, Vec3 position,
                    SpriteStyle style);

// A click handler that calls `op` on `target` while it lives.
template <class T>
ClickHandler On(T& target, void (T::*op)()) {
    return [weak = WeakRef(target), op](SceneObject&) {
        if (T* t = weak.Get())
            (t->*op)();
    };
}

// A click handler that hands the clicked control to `op` on `target` while it lives.
template <class T>
ClickHandler On(T& target, void (T::*op)(SceneObject&)) {
    return [weak = WeakRef(target), op](SceneObject& control) {
        if (T* t = weak.Get())
            (t->*op)(control);
    };
}

}  // namespace engine::widgets
