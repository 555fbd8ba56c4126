/*
 * Works as a small command loop around up to three animation components on the same object.
 * OnStart() derives the fade condition from their flags; OnUpdate() then runs a raised command and
 * pushes the condition back to them when it has changed. Poses travel both ways: savePose() copies
 * the item's pose into the components and showPose() applies the stored values to the item. The
 * components are looked up at each use, and an absent one is skipped.
 */
#include "framework/GUIEditMode.h"

#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/GuiTexture.h"
#include "framework/ItemAnimationSteps.h"
#include "framework/MenuItemAnim.h"
#include "framework/MenuItemEntryAnim.h"
#include "framework/MenuItemExitAnim.h"

namespace framework {

namespace {

engine::Vec2 ScaleXY(const engine::SceneObject& object) {
    const engine::Vec3 scale = object.GetTransform().LocalScale();
    return {scale.x, scale.y};
}

}  // namespace

MenuItemAnim* GUIEditMode::combined() const {
    return Object().GetComponent<MenuItemAnim>();
}
MenuItemEntryAnim* GUIEditMode::entry() const {
    return Object().GetComponent<MenuItemEntryAnim>();
}
MenuItemExitAnim* GUIEditMode::exit() const {
    return Object().GetComponent<MenuItemExitAnim>();
}

void GUIEditMode::OnStart() {
    mfRefScreenRatio = _ReferenceScreenRatio.x / _ReferenceScreenRatio.y;
    bool fadeIn = false;
    bool fadeOut = false;
    // The combined animation's one flag stands for both directions here; a separate entry or exit
    // animation, read afterwards, overrides its own half.
    if (const MenuItemAnim* both = combined())
        fadeIn = fadeOut = both->_FadeIn;
    if (const MenuItemEntryAnim* in = entry())
        fadeIn = in->_FadeIn;
    if (const MenuItemExitAnim* out = exit())
        fadeOut = out->_FadeOut;
    // Fading in counts 1 and fading out 2, so both together give 3, FadeInAndOut; applyFade() gets
    // the two bits back by masking.
    _fadeCondition = static_cast<eFadeConditions>((fadeIn ? 1 : 0) + (fadeOut ? 2 : 0));
}

void GUIEditMode::OnUpdate() {
    runCommand();
    // Flags are pushed only on a change, so values set directly on the animations stay until the
    // condition next differs.
    if (_fadeCondition == _CurFadeCondition)
        return;
    _CurFadeCondition = _fadeCondition;
    const int condition = static_cast<int>(_fadeCondition);
    applyFade((condition & 1) != 0, (condition & 2) != 0);
}

// At most one command runs per frame, in this order of priority. Other raised flags stay up and
// are served on later frames.
void GUIEditMode::runCommand() {
    if (_CorrectWidth) {
        _CorrectWidth = false;
        correctAspect(true);
    } else if (_CorrectHeight) {
        _CorrectHeight = false;
        correctAspect(false);
    } else if (_SaveStartCondition) {
        _SaveStartCondition = false;
        savePose(Pose::Start);
    } else if (_SaveEndCondition) {
        _SaveEndCondition = false;
        savePose(Pose::End);
    } else if (_ShowStartConditions) {
        _ShowStartConditions = false;
        showPose(Pose::Start);
    } else if (_ShowEndConditions) {
        _ShowEndConditions = false;
        showPose(Pose::End);
    }
}

void GUIEditMode::correctAspect(bool width) {
    // Height over width here: a reference of (4, 3) gives 0.75.
    mfRefScreenRatio = _ReferenceScreenRatio.y / _ReferenceScreenRatio.x;
    const auto* picture = Object().GetComponent<engine::GuiTexture>();
    if (!picture || picture->Texture().empty())
        return;
    const auto size = GetRuntime().GetService<engine::Resources>().PictureSize(picture->Texture());
    // An unknown picture size or a zero height ends the command here, before the division below.
    if (!size || size->y <= 0)
        return;
    const float aspect = size->x / size->y;
    GetRuntime().GetLog().Info("AspectRatio = " + std::to_string(aspect));
    engine::Vec2 scale = ScaleXY(Object());
    // With a 200 by 100 texture, a 4:3 reference and a y scale of 0.4, x becomes 0.4 * 2 * 0.75 =
    // 0.6. The height branch is the inverse and turns 0.6 back into 0.4.
    if (width)
        scale.x = scale.y * aspect * mfRefScreenRatio;
    else
        scale.y = scale.x / (aspect * mfRefScreenRatio);
    ScaleItem(Object(), scale);
}

void GUIEditMode::savePose(Pose pose) {
    const engine::Vec3 position = ScreenFromWorld(Object(), GetTransform().Position());
    const engine::Vec2 scale = ScaleXY(Object());
    const bool start = pose == Pose::Start;
    if (MenuItemAnim* both = combined()) {
        (start ? both->_StartPos : both->_EndPos) = position;
        (start ? both->_StartScale : both->_EndScale) = scale;
    }
    if (MenuItemEntryAnim* in = entry()) {
        // An entry's start takes only the scale; its start position is left as it was.
        if (!start)
            in->_EndPos = position;
        (start ? in->_StartScale : in->_EndScale) = scale;
    }
    // An exit starts where the item rests and leaves for its end: its start pose is the
    // item's end pose on the screen, and the other way round.
    if (MenuItemExitAnim* out = exit()) {
        if (start) {
            out->_EndPos = position;
            out->_EndScale = scale;
        } else {
            out->_StartScale = scale;
        }
    }
}

// The blocks run in turn, so when an item has several animations, a later one overrides what an
// earlier one set.
void GUIEditMode::showPose(Pose pose) {
    engine::SceneObject& item = Object();
    const bool start = pose == Pose::Start;
    if (const MenuItemAnim* both = combined())
        PlaceItem(item, start ? both->_StartPos : both->_EndPos,
                  start ? both->_StartScale : both->_EndScale);
    if (const MenuItemEntryAnim* in = entry()) {
        // Only the scale is shown, matching what savePose() records for an entry's start; the item
        // keeps its present position.
        if (start)
            ScaleItem(item, in->_StartScale);
        else
            PlaceItem(item, in->_EndPos, in->_EndScale);
    }
    if (const MenuItemExitAnim* out = exit()) {
        if (start)
            PlaceItem(item, out->_EndPos, out->_StartScale);
        else
            ScaleItem(item, out->_EndScale);
    }
}

void GUIEditMode::applyFade(bool fadeIn, bool fadeOut) {
    _fadeInOnEntry = fadeIn;
    _fadeOutOnExit = fadeOut;
    if (MenuItemAnim* both = combined()) {
        both->_FadeIn = fadeIn;
        both->_VisibleOnStart = !fadeIn;
    }
    if (MenuItemEntryAnim* in = entry()) {
        in->_FadeIn = fadeIn;
        // An item that fades in has to begin hidden, or it would be seen before its fade.
        in->_VisibleOnStart = !fadeIn;
    }
    // The fade-out comes second: it has the last word on the combined animation's flag.
    if (MenuItemAnim* both = combined())
        both->_FadeIn = fadeOut;
    if (MenuItemExitAnim* out = exit()) {
        out->_FadeOut = fadeOut;
        // An exit begins with the item on the screen, so it is visible whether or not it fades.
        out->_VisibleOnStart = true;
    }
}

}  // namespace framework
