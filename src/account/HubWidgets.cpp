/*
 * Builds widgets and sprites in layers: each helper creates an object under a parent, adds its
 * components and returns a reference for further layout. `Panel` adds a filled image to a plain
 * widget, and `ButtonWidget` adds a listener and a caption to a panel. The scene creates the
 * objects, so callers get references and not ownership.
 */
#include "account/HubWidgets.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/UiRect.h"

namespace fairo::hub {

using engine::SceneObject;

SceneObject& FullWidget(engine::Scene& scene, std::string name, SceneObject* parent) {
    SceneObject& object = scene.CreateObject(std::move(name), parent);
    object.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1});
    return object;
}

SceneObject& Panel(engine::Scene& scene, std::string name, SceneObject* parent, engine::Vec2 anchor,
                   engine::Vec2 size, engine::Vec2 offset, engine::Color color,
                   float cornerRadius) {
    SceneObject& panel = Widget(scene, std::move(name), parent, anchor, size, offset);
    auto& image = panel.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return panel;
}

engine::Label& Text(engine::Scene& scene, std::string name, SceneObject* parent,
                    engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset, std::string text,
                    float fontSize, engine::Color color, bool bold, engine::TextAlign align) {
    return engine::widgets::Text(Widget(scene, std::move(name), parent, anchor, size, offset),
                                 std::move(text), fontSize, color, bold, align);
}

SceneObject& ButtonWidget(engine::Scene& scene, std::string name, SceneObject* parent,
                          engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset,
                          std::string caption, engine::Color color,
                          std::function<void(SceneObject&)> onClick, float fontSize) {
    SceneObject& object = Panel(scene, std::move(name), parent, anchor, size, offset, color, 14);
    // The listener keeps a weak handle and looks the object up at each press, so a press after the
    // object is gone does nothing. `onClick` is moved into the listener and must not be used below
    // this point.
    object.AddComponent<engine::Button>().AddListener(
        [control = object.Handle(), onClick = std::move(onClick)] {
            if (SceneObject* o = control.Get())
                onClick(*o);
        });
    // The caption is a child stretched over the button, because the button's own object already
    // carries the panel's image. Code that changes the text later has to look for the label among
    // the children.
    SceneObject& text = FullWidget(scene, "Caption", &object);
    auto& label = text.AddComponent<engine::Label>();
    label.text = std::move(caption);
    label.color = engine::Color::White();
    label.bold = true;
    label.fontSize = fontSize;
    return object;
}

SceneObject& Sprite(engine::Scene& scene, std::string name, SceneObject* parent,
                    engine::Vec3 position, engine::Vec2 size, std::string texture,
                    int sortingOrder) {
    SceneObject& object = scene.CreateObject(std::move(name), parent);
    // The position is local: under an unscaled, unrotated parent at x = 2, a sprite given x = 1
    // stands at world x = 3.
    object.GetTransform().SetLocalPosition(position);
    auto& quad = object.AddComponent<engine::QuadRenderer>();
    quad.SetSize(size);
    quad.SetSortingOrder(sortingOrder);
    quad.GetMaterial().texture = std::move(texture);
    return object;
}

}  // namespace fairo::hub
