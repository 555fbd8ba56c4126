/*
 * Rebuilds the row of indicators whenever the number of pages is set, and destroys it with the
 * component.
 */
#include "framework/PagingDelegate.h"

#include "engine/core/Runtime.h"

namespace framework {

void PagingDelegate::OnSetNumberOfPages(int count) {
    destroyIndicators();
    miNumberOfPages = count;
    if (!_IndicatorTemplate)
        return;
    // With a spacing of 2, five pages run from −4 to 4 around the base; four run from −4 to 2.
    const engine::Vec3 first = _BasePosition - _PositionDiff * static_cast<float>(count / 2);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& indicator = GetScene().Instantiate(
            _IndicatorTemplate, first + _PositionDiff * static_cast<float>(i));
        indicator.GetTransform().SetRotation({});
        _IndicatorArray.push_back(indicator.Handle());
    }
}

void PagingDelegate::OnPageChanged(int page) {
    // Pages count from 1.
    if (_IndicatorArray.empty() || page < 1 || page > static_cast<int>(_IndicatorArray.size()))
        GetRuntime().GetLog().Info("Paging index out of range");
}

void PagingDelegate::destroyIndicators() {
    for (const auto& indicator : _IndicatorArray)
        if (engine::SceneObject* o = indicator.Get())
            GetRuntime().Destroy(*o);
    _IndicatorArray.clear();
}

}  // namespace framework
