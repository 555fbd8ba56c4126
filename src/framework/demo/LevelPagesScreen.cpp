/*
 * Adds the demo's own display to the inherited scrolling: the texts and dots are rewritten at
 * every update from _CurPage and the page row, so no page-change event is needed. The texts are
 * looked up by name in the scene.
 */
#include "framework/demo/LevelPagesScreen.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"
#include "framework/GUIItem.h"
#include "framework/PagingDelegate.h"

namespace framework::demo {

namespace {

constexpr engine::Color kCurrentDot = engine::Color::White();
constexpr engine::Color kOtherDot = engine::Color::Rgb(255, 255, 255, 90);

// Does nothing when the object or its GuiText is missing.
void SetText(engine::Scene& scene, const char* name, const std::string& text) {
    if (engine::SceneObject* o = scene.Find(name))
        if (auto* shown = o->GetComponent<engine::GuiText>())
            shown->text = text;
}

}  // namespace

void LevelPagesScreen::OnSelectedEvent(GUIItem& item) {
    // "Level7" is level 7.
    const std::string& name = item.Object().Name();
    // A name shorter than five characters would make substr throw, so selectable items here need
    // the "Level" prefix.
    SetText(GetScene(), "Status", "Level " + name.substr(5) + " chosen");
}

// The width is read anew each time, so a resized viewport is followed; without a main camera or a
// positive width the last factor stays.
void LevelPagesScreen::OnUpdate() {
    // The content moves in fractions of the viewport: one pixel of drag moves it one pixel.
    if (const engine::Camera* camera = engine::Camera::Main(GetScene()))
        if (const float width = camera->PixelRect().width; width > 0)
            _Sensitivity = 1 / width;
    SetText(GetScene(), "PageLabel",
            "Page " + std::to_string(_CurPage) + " of " + std::to_string(_Pages));
    // Pages count from 1 and dots from 0: on page 2 the dot at index 1 is the bright one.
    if (const PagingDelegate* row = _pagingDelegate.Get())
        for (std::size_t i = 0; i < row->_IndicatorArray.size(); ++i)
            if (engine::SceneObject* dot = row->_IndicatorArray[i].Get())
                if (auto* picture = dot->GetComponent<engine::GuiTexture>())
                    picture->SetColor(static_cast<int>(i) + 1 == _CurPage ? kCurrentDot
                                                                          : kOtherDot);
}

}  // namespace framework::demo
