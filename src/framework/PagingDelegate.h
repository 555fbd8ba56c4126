// A row of page indicators, one a page, centred on a base position.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"

namespace framework {

class PagingDelegate : public engine::Component {
  public:
    engine::Template _IndicatorTemplate;
    engine::Vec3 _PositionDiff;  // from one indicator to the next
    engine::Vec3 _BasePosition;  // the centre of the row
    std::vector<engine::Weak<engine::SceneObject>> _IndicatorArray;
    int miNumberOfPages = 1;

    // Makes `count` indicators anew: the first at base − spacing × (count ÷ 2, rounded down).
    void OnSetNumberOfPages(int count);
    // The row itself shows no page; a page outside it is logged.
    void OnPageChanged(int page);

  protected:
    void OnDestroy() override { destroyIndicators(); }

  private:
    void destroyIndicators();
};

}  // namespace framework
