/*
 * Builds common widgets as scene objects with their components already set up. The functions
 * stack: Widget and Fill create an object with a UiRect, and panels, covers, captions, buttons and
 * fields add images, labels and controls on top of those. Styles are taken by value so that their
 * strings can be moved into the components. The references returned point to objects and
 * components held by the scene, ready for further changes by the caller.
 */
#include "engine/ui/WidgetBuilders.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine::widgets {

SceneObject& Widget(Scene& scene, const Place& place) {
    SceneObject& object = scene.CreateObject(place.name, place.parent);
    auto& rect = object.AddComponent<UiRect>();
    // When `top` is set it decides the vertical place: the anchor and the offset's y are ignored,
    // and only its x is used.
    if (place.top) {
        const Placement hung = HangFromTop(place.size, *place.top, place.offset.x);
        rect.Place(hung.anchor, hung.size, hung.offset);
    } else
        rect.Place(place.anchor, place.size, place.offset);
    return object;
}

SceneObject& Widget(Scene& scene, OrientationLayout& layout, std::string name, SceneObject& parent,
                    Placement portrait, Placement landscape) {
    SceneObject& object = scene.CreateObject(std::move(name), &parent);
    // The rectangle is not placed here; the layout receives it together with both placements.
    layout.Add(object.AddComponent<UiRect>(), portrait, landscape);
    return object;
}

SceneObject& Fill(Scene& scene, std::string name, SceneObject* parent, float inset) {
    SceneObject& object = scene.CreateObject(std::move(name), parent);
    object.AddComponent<UiRect>().Stretch({0, 0}, {1, 1}, inset);
    return object;
}

SceneObject& TopBand(Scene& scene, std::string name, SceneObject* parent, float height,
                     Color color) {
    SceneObject& band = scene.CreateObject(std::move(name), parent);
    auto& rect = band.AddComponent<UiRect>();
    // Both anchors lie on the parent's top edge, so the band spans the full width and its height
    // comes from the offsets alone.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.offsetMin = {0, -height};
    rect.offsetMax = {0, 0};
    band.AddComponent<Image>().color = color;
    return band;
}

SceneObject& BelowTop(Scene& scene, std::string name, SceneObject* parent, float height) {
    SceneObject& object = Fill(scene, std::move(name), parent);
    // Lowers only the top edge of a filling rectangle, leaving room for a TopBand of the same
    // height.
    object.GetComponent<UiRect>()->offsetMax.y = -height;
    return object;
}

// Placement offsets go to the centre, so half the height is added: top 10 and height 40 give y
// -30, which puts the upper edge 10 below the parent's.
Placement HangFromTop(Vec2 size, float top, float x) {
    return {{0.5f, 1}, size, {x, -(top + size.y / 2)}};
}

SceneObject& Cover(Scene& scene, std::string name, Color color, SceneObject* parent) {
    SceneObject& object = Fill(scene, std::move(name), parent);
    object.AddComponent<Image>().color = color;
    return object;
}

SceneObject& Panel(Scene& scene, const Place& place, PanelStyle style) {
    SceneObject& panel = Widget(scene, place);
    auto& image = panel.AddComponent<Image>();
    image.color = style.color;
    image.cornerRadius = style.cornerRadius;
    return panel;
}

Label& Text(SceneObject& object, TextStyle style) {
    auto& label = object.AddComponent<Label>();
    label.text = std::move(style.text);
    label.fontSize = style.fontSize;
    label.color = style.color;
    label.bold = style.bold;
    label.align = style.align;
    return label;
}

Label& Text(Scene& scene, const Place& place, TextStyle style) {
    return Text(Widget(scene, place), std::move(style));
}

Button& MakeButton(Scene& scene, SceneObject& object, ButtonStyle style, ClickHandler onClick) {
    auto& image = object.AddComponent<Image>();
    image.color = style.fill;
    image.cornerRadius = style.cornerRadius;
    // The caption is a child of the button, so it is drawn after, and thus over, the button's own
    // image. It fills the button less the inset.
    Text(Fill(scene, std::move(style.captionName), &object, style.captionInset),
         {.text = std::move(style.caption),
          .fontSize = style.fontSize,
          .color = style.ink,
          .bold = style.bold});
    auto& button = object.AddComponent<Button>();
    // The listener holds a weak handle rather than a reference, so a click after the object has
    // gone does nothing.
    button.AddListener([control = object.Handle(), onClick = std::move(onClick)] {
        if (SceneObject* o = control.Get())
            onClick(*o);
    });
    return button;
}

Button& MakeButton(Scene& scene, const Place& place, ButtonStyle style, ClickHandler onClick) {
    return MakeButton(scene, Widget(scene, place), std::move(style), std::move(onClick));
}

TextField& Field(Scene& scene, const Place& place, FieldStyle style) {
    // The panel's image and the text field share one object, so the field's press area is the
    // panel's rectangle.
    SceneObject& object =
        Panel(scene, place, {.color = style.fill, .cornerRadius = style.cornerRadius});
    auto& field = object.AddComponent<TextField>();
    field.placeholder = std::move(style.placeholder);
    field.contentType = style.contentType;
    field.fontSize = style.fontSize;
    return field;
}

QuadRenderer& Sprite(SceneObject& object, SpriteStyle style) {
    auto& quad = object.AddComponent<QuadRenderer>();
    quad.SetSize(style.size);
    quad.SetSortingOrder(style.sortingOrder);
    quad.GetMaterial().texture = std::move(style.texture);
    return quad;
}

SceneObject& Sprite(Scene& scene, std::string name, SceneObject* parent, Vec3 position,
                    SpriteStyle style) {
    SceneObject& object = scene.CreateObject(std::move(name), parent);
    // The position is local, so with a parent it is measured in that parent's frame.
    object.GetTransform().SetLocalPosition(position);
    Sprite(object, std::move(style));
    return object;
}

}  // namespace engine::widgets
