// Building blocks for scene builders that lay out widgets on the 540 x 960 reference screen:
// rectangles placed at an anchor of their parent, covers, texts, buttons with a caption child
// "Text", dialog cards, and click handlers that reach a component only while it lives.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"

namespace engine::widgets {

// A widget placed at `anchor` of its parent (or of the screen) with its centre `offset` away.
inline SceneObject& Widget(Scene& scene, std::string name, SceneObject* parent, Vec2 anchor,
                           Vec2 size, Vec2 offset = {}) {
    SceneObject& o = scene.CreateObject(std::move(name), parent);
    o.AddComponent<UiRect>().Place(anchor, size, offset);
    return o;
}

// `size` with its top edge `fromTop` below the parent's top, centred `x` off the middle.
inline SceneObject& At(Scene& scene, std::string name, SceneObject* parent, Vec2 size,
                       float fromTop, float x = 0) {
    return Widget(scene, std::move(name), parent, {0.5f, 1}, size, {x, -(fromTop + size.y / 2)});
}

inline SceneObject& Centred(Scene& scene, std::string name, SceneObject* parent, Vec2 size,
                            Vec2 offset = {}) {
    return Widget(scene, std::move(name), parent, {0.5f, 0.5f}, size, offset);
}

// A panel over the whole parent (or screen) that takes the presses it covers.
inline SceneObject& Cover(Scene& scene, std::string name, Color color,
                          SceneObject* parent = nullptr) {
    SceneObject& o = scene.CreateObject(std::move(name), parent);
    o.AddComponent<UiRect>().Stretch({0, 0}, {1, 1});
    o.AddComponent<Image>().color = color;
    return o;
}

inline Label& Text(SceneObject& o, std::string text, float size, Color color, bool bold = false,
                   TextAlign align = TextAlign::Center) {
    auto& label = o.AddComponent<Label>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    label.align = align;
    return label;
}

inline Label& TextAt(Scene& scene, std::string name, SceneObject* parent, Vec2 size, Vec2 offset,
                     std::string text, float fontSize, Color color, bool bold = false,
                     TextAlign align = TextAlign::Center) {
    return Text(Centred(scene, std::move(name), parent, size, offset), std::move(text), fontSize,
                color, bold, align);
}

// A click handler that calls `op` on `target` while it lives.
template <class T>
std::function<void()> On(T& target, void (T::*op)()) {
    return [weak = WeakRef(target), op] {
        if (T* t = weak.Get())
            (t->*op)();
    };
}

// Makes `o` a rounded button whose caption is the label of its child "Text".
inline Button& MakeButton(Scene& scene, SceneObject& o, std::string caption, Color fill, Color ink,
                          std::function<void()> onClick, float captionSize = 24) {
    auto& image = o.AddComponent<Image>();
    image.color = fill;
    image.cornerRadius = 18;
    SceneObject& text = scene.CreateObject("Text", &o);
    text.AddComponent<UiRect>().Stretch({0, 0}, {1, 1}, 6);
    Text(text, std::move(caption), captionSize, ink, true);
    auto& button = o.AddComponent<Button>();
    button.AddListener(std::move(onClick));
    return button;
}

// A white dialog card in the middle of `cover`.
inline SceneObject& Card(Scene& scene, SceneObject& cover, Vec2 size) {
    SceneObject& card = Centred(scene, "Card", &cover, size);
    auto& image = card.AddComponent<Image>();
    image.color = Color::White();
    image.cornerRadius = 24;
    return card;
}

}  // namespace engine::widgets
