// A scroll indicator travelling along a line from a start to an end position in proportion to
// the scroll position; the line is pulled towards the middle on screens wider than 4:3.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"

namespace framework {

class ScrollDelegate : public engine::Component {
  public:
    engine::Template _IndicatorTemplate;
    engine::Vec3 _StartPosition;
    engine::Vec3 _EndPosition;
    engine::Weak<engine::SceneObject> mIndicator;
    engine::Vec3 mDirectionVector;
    float mfDefaultResolution = 4.0f / 3.0f;
    float mfCurrentResolution = 0;
    float mfResMultiplier = 1;
    bool _alignCenterAccordingToScreen = true;
    bool _adjustSizeAccordingToScreen = true;

    // Places the indicator at that fraction (clamped to 0 … 1) of the line.
    void OnScrollPercentage(float fraction);

  protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace framework
