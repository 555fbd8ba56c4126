// The layout aid for screen items: placed on an item while its screen is laid out, it records
// the item's present pose (its position in its screen and the x and y of its scale) into the start
// or end state of the item's animations, shows those states again, corrects the item's width or
// height to its texture's aspect, and keeps the animations' fade flags consistent with one fade
// condition. A command runs on the frame its flag is raised and lowers the flag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace framework {

class MenuItemAnim;
class MenuItemEntryAnim;
class MenuItemExitAnim;

enum class eFadeConditions : int {
    NoFade = 0,
    FadeInOnly = 1,
    FadeOutOnly = 2,
    FadeInAndOut = 3,
};

class GUIEditMode : public engine::Component {
  public:
    engine::Vec2 _ReferenceScreenRatio{4, 3};
    bool _CorrectWidth = false;
    bool _CorrectHeight = false;
    bool _SaveStartCondition = false;
    bool _SaveEndCondition = false;
    bool _ShowStartConditions = false;
    bool _ShowEndConditions = false;
    eFadeConditions _fadeCondition = eFadeConditions::NoFade;
    eFadeConditions _CurFadeCondition = eFadeConditions::NoFade;
    bool _fadeInOnEntry = false;
    bool _fadeOutOnExit = false;
    float mfRefScreenRatio = 0;

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    enum class Pose { Start, End };

    void runCommand();
    void correctAspect(bool width);
    void savePose(Pose pose);
    void showPose(Pose pose);
    void applyFade(bool fadeIn, bool fadeOut);

    MenuItemAnim* combined() const;
    MenuItemEntryAnim* entry() const;
    MenuItemExitAnim* exit() const;
};

}  // namespace framework
