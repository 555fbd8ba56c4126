// Building blocks of the leaderboard's and the voucher screen's layouts, authored on the
// 540 x 960 reference screen: panels placed from the top centre or the middle of their parent,
// covers, texts, buttons with a caption child "Text", and dialog cards.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"

namespace fairo::widgets {

inline const engine::Color kTeal = engine::Color::Rgb(0, 135, 135);
inline const engine::Color kPaper = engine::Color::Rgb(236, 246, 244);
inline const engine::Color kInk = engine::Color::Rgb(33, 52, 61);
inline const engine::Color kShade = engine::Color::Rgb(0, 0, 0, 150);
inline const engine::Color kGold = engine::Color::Rgb(240, 170, 40);

// `size` and the distance of its top edge from the parent's top, centred `x` off the middle.
inline engine::SceneObject& At(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                               engine::Vec2 size, float fromTop, float x = 0) {
    engine::SceneObject& o = scene.CreateObject(std::move(name), parent);
    o.AddComponent<engine::UiRect>().Place({0.5f, 1}, size, {x, -(fromTop + size.y / 2)});
    return o;
}

inline engine::SceneObject& Centred(engine::Scene& scene, std::string name,
                                    engine::SceneObject* parent, engine::Vec2 size,
                                    engine::Vec2 offset = {}) {
    engine::SceneObject& o = scene.CreateObject(std::move(name), parent);
    o.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, size, offset);
    return o;
}

// A panel over the whole parent (or screen) that takes the presses it covers.
inline engine::SceneObject& Cover(engine::Scene& scene, std::string name, engine::Color color,
                                  engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = scene.CreateObject(std::move(name), parent);
    o.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1});
    o.AddComponent<engine::Image>().color = color;
    return o;
}

inline engine::Label& Text(engine::SceneObject& o, std::string text, float size,
                           engine::Color color, bool bold = false,
                           engine::TextAlign align = engine::TextAlign::Center) {
    auto& label = o.AddComponent<engine::Label>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    label.align = align;
    return label;
}

inline engine::Label& TextAt(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                             engine::Vec2 size, engine::Vec2 offset, std::string text,
                             float fontSize, engine::Color color, bool bold = false,
                             engine::TextAlign align = engine::TextAlign::Center) {
    return Text(Centred(scene, std::move(name), parent, size, offset), std::move(text), fontSize,
                color, bold, align);
}

// A click handler that calls `op` on `target` while it lives.
template <class T>
std::function<void()> On(T& target, void (T::*op)()) {
    return [weak = engine::WeakRef(target), op] {
        if (T* t = weak.Get())
            (t->*op)();
    };
}

inline engine::Button& MakeButton(engine::Scene& scene, engine::SceneObject& o, std::string caption,
                                  engine::Color fill, engine::Color ink,
                                  std::function<void()> onClick) {
    auto& image = o.AddComponent<engine::Image>();
    image.color = fill;
    image.cornerRadius = 18;
    engine::SceneObject& text = scene.CreateObject("Text", &o);
    text.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1}, 6);
    Text(text, std::move(caption), 24, ink, true);
    auto& button = o.AddComponent<engine::Button>();
    button.AddListener(std::move(onClick));
    return button;
}

// A white dialog card in the middle of `cover`.
inline engine::SceneObject& Card(engine::Scene& scene, engine::SceneObject& cover,
                                 engine::Vec2 size) {
    engine::SceneObject& card = Centred(scene, "Card", &cover, size);
    auto& image = card.AddComponent<engine::Image>();
    image.color = engine::Color::White();
    image.cornerRadius = 24;
    return card;
}

}  // namespace fairo::widgets
