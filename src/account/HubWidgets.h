// Small builders for the hub's and the intro's widgets and map sprites, so that the scene
// builders read as layout. Sizes and offsets are reference pixels (540 x 960) for widgets and
// world units for sprites.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilders.h"

namespace fairo::hub {

inline constexpr engine::Color kPaper = engine::Color::Rgb(0xF4, 0xEF, 0xE6);
inline constexpr engine::Color kCard = engine::Color::Rgb(0xFF, 0xFF, 0xFF);
inline constexpr engine::Color kAccent = engine::Color::Rgb(0x1F, 0x6F, 0x8B);
inline constexpr engine::Color kWarm = engine::Color::Rgb(0xD9, 0x6C, 0x2B);
inline constexpr engine::Color kInk = engine::Color::Rgb(0x22, 0x2B, 0x33);
inline constexpr engine::Color kMuted = engine::Color::Rgb(0x5E, 0x6B, 0x75);
inline constexpr engine::Color kShade = engine::Color::Rgb(0x10, 0x18, 0x20, 0xB0);

using engine::widgets::Widget;
// A widget covering its parent (or the screen).
engine::SceneObject& FullWidget(engine::Scene& scene, std::string name,
                                engine::SceneObject* parent);
// A filled rectangle that catches presses, so that the map or controls beneath stay untouched.
engine::SceneObject& Panel(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                           engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset,
                           engine::Color color, float cornerRadius = 0);
engine::Label& Text(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                    engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset, std::string text,
                    float fontSize, engine::Color color = kInk, bool bold = false,
                    engine::TextAlign align = engine::TextAlign::Center);
// A button with a caption; `onClick` gets the button's own object (controls routed by name).
engine::SceneObject& ButtonWidget(engine::Scene& scene, std::string name,
                                  engine::SceneObject* parent, engine::Vec2 anchor,
                                  engine::Vec2 size, engine::Vec2 offset, std::string caption,
                                  engine::Color color,
                                  std::function<void(engine::SceneObject&)> onClick,
                                  float fontSize = 26);
// A textured quad in the world, centred at `position`.
engine::SceneObject& Sprite(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                            engine::Vec3 position, engine::Vec2 size, std::string texture,
                            int sortingOrder);

}  // namespace fairo::hub
