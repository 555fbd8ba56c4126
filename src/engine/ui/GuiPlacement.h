// Where a screen-space picture or text lies: its object's position x and y are fractions of the
// camera viewport it is shown in (0, 0 the viewport's bottom-left corner, 1, 1 its top right),
// and its pixel inset is added to that anchor, scaled by the object's scale x and y. Animating
// the object's position and scale so moves and scales the element on screen.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;
class GuiText;
class GuiTexture;
class SceneObject;

// The inset placed for its object, in pixels from the viewport's bottom-left corner.
Rect PlaceInViewport(const SceneObject& object, Rect inset, Vec2 viewportSize);
// The viewport screen-space elements are shown in: the main camera's, or the whole screen.
Rect GuiViewport(const SceneObject& object);
// Where a picture, and a text's point, are on screen: placed in the viewport they are shown in.
Rect GuiScreenRect(const GuiTexture& picture);
Vec2 GuiScreenPoint(const GuiText& text);
// The size in pixels of the camera's viewport.
Vec2 ViewportSize(const Camera& camera);

}  // namespace engine
