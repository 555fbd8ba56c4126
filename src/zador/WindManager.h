// The wind of a play: a random speed and side, shown as "Wind: 1.24" beside an arrow turned to
// where it blows, and drawn anew for every item, or every 3 s in crazy mode.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace engine {
class GuiText;
class SceneObject;
}  // namespace engine

namespace fairo {

class WindManager : public engine::Component {
  public:
    static constexpr float kCrazyFirstWind = 1;
    static constexpr float kCrazyWindInterval = 3;
    // The text's size is authored for a 768-pixel-high screen, and at most for a 432-pixel-wide
    // one: on a window narrower than a 540 x 960 phone's shape the line would run off its edge.
    static constexpr float kReferenceHeight = 768;
    static constexpr float kReferenceWidth = 432;

    engine::Weak<engine::SceneObject> mArrowPointer;
    engine::Weak<engine::GuiText> mCurrentSpeedText;
    float windMinSpeed = 0.2f;
    float windMaxSpeed = 1.2f;
    float currentWindSpeed = 0;  // positive blows towards +x
    int mAuthoredFontSize = 30;

    void createNewWind();

    // A speed rounded up to hundredths, towards plus infinity: -1.234 is -1.23, 1.234 is 1.24.
    static float RoundedUp(float speed);
    // The shortest decimal that reads back as the same float: 1.24 shows as "1.24".
    static std::string Shown(float value);
    // The wind text's colour in a place; none for a place number without one.
    static bool PlaceColour(int place, engine::Color& colour);

  protected:
    void OnStart() override;
};

}  // namespace fairo
