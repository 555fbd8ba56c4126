// The steps the menu item animations are made of: showing and colouring an item's picture and
// text, a call after a delay, and a timed change of position, scale and colour with easing.
// Each timed step runs on a holder of its own, which the animation destroys to stop it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "framework/EaseType.h"

namespace engine {
class SceneObject;
}

namespace framework {

class CAction;

// Where an item is headed: a position (x, y; screen-space items use 0 to 1), the x and y of
// its local scale, and the colour of its picture or text.
struct ItemPose {
    engine::Vec3 position;
    engine::Vec2 scale{1, 1};
    engine::Color color;
};

// Item positions are authored in the space of the item's screen (its parent): the world for a
// screen at the origin, as screen managers make them, and the page for a paged screen that has
// moved its content.
engine::Vec3 WorldFromScreen(const engine::SceneObject& item, engine::Vec3 position);
engine::Vec3 ScreenFromWorld(const engine::SceneObject& item, engine::Vec3 position);

// Enables or disables the picture and the text on the item.
void ShowItemElements(engine::SceneObject& item, bool visible);
// Colours the picture, and the material of the text.
void ColorItemElements(engine::SceneObject& item, engine::Color color);
// Places the item at once: x and y of the position in its screen (z kept), x and y of the
// scale (z kept).
void PlaceItem(engine::SceneObject& item, engine::Vec3 position, engine::Vec2 scale);
void ScaleItem(engine::SceneObject& item, engine::Vec2 scale);

// Stops the actions on a holder of these steps and lets the holder go: made inactive, its
// actions are not stepped again before it is destroyed at the end of the frame.
void StopHolder(engine::Weak<engine::SceneObject>& holder);

// Calls `fn` after `delay` seconds. The holders of these steps are made in the item's scene, as
// children of `parent`, or as roots without one.
engine::SceneObject& CallAfterDelay(engine::SceneObject& item, engine::SceneObject* parent,
                                    std::string holderName, float delay, std::function<void()> fn);
// Moves (to a position in its screen), scales and recolours the item to `to` over `duration` with
// the chosen easing (any type but cubic, exponential and elastic runs unchanged), then calls
// `done`.
engine::SceneObject& ChangeItemPose(engine::SceneObject& item, engine::SceneObject* parent,
                                    std::string holderName, const ItemPose& to, float duration,
                                    EaseActionType actionType, EaseType easeType,
                                    std::function<void()> done);

// The animation proper of the menu item animations: shows the item in `startColour`, then
// takes it to `to`, at once without easing (`holder` left empty, `done` called in this call),
// otherwise on a new child holder named `holderName`, set into `holder` before anything runs.
void AnimateItemTo(engine::SceneObject& item, engine::Weak<engine::SceneObject>& holder,
                   std::string holderName, engine::Color startColour, const ItemPose& to,
                   float duration, EaseActionType actionType, EaseType easeType,
                   std::function<void()> done);

// Runs `action` on `holder`, then calls `done`, in a sequence on the same holder.
void RunThenCall(engine::SceneObject& holder, CAction& action, std::function<void()> done);

}  // namespace framework
