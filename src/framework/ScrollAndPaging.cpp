/*
 * Turns pointer drags into movement of a screen's content, either freely within a range or page by
 * page. InitScroll works out the range and page size, makes indicators, chooses a camera and
 * restores a stored page. After each update a press records where the drag and the content began,
 * holding moves the content from there, and a release settles it on a page or back inside the
 * range. Settling goes through moveToPosition, whose animation blocks new presses until it ends.
 */
#include "framework/ScrollAndPaging.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Camera.h"
#include "framework/GUIItemButton.h"
#include "framework/ItemAnimationSteps.h"
#include "framework/PagingDelegate.h"
#include "framework/ScrollAxes.h"
#include "framework/ScrollDelegate.h"

namespace framework {

void ScrollAndPaging::InitScroll() {
    Init();
    // At least one page, since the page size is found by dividing by this count.
    if (_Pages <= 0)
        _Pages = 1;
    const float pages = static_cast<float>(_Pages);
    const bool vertical = _ScrollType == eScrollType::ScorllVertical;
    const bool horizontal = _ScrollType == eScrollType::ScorllHorizontal;
    // The range follows from the mode whether or not indicators are shown, so that a paged
    // screen without indicators still pages. Paging: pages of the page size; free scrolling:
    // the page count is the range's length.
    const engine::Vec2 length = _pagingMode ? engine::Vec2{_PageSize.x * pages, _PageSize.y * pages}
                                            : engine::Vec2{pages, pages};
    // The range is zero across the scroll direction, which pins the content on that axis. Three
    // horizontal pages 10 wide give a range of 30 by 0.
    if (vertical) {
        _Bounds.width = 0;
        _Bounds.height = length.y;
    } else if (horizontal) {
        _Bounds.width = length.x;
        _Bounds.height = 0;
    }
    // Taken from the range rather than from _PageSize, so the page size is also zero across the
    // scroll direction and pagePosition moves along one axis.
    if (_pagingMode)
        mPageSize = {_Bounds.width / pages, _Bounds.height / pages};
    if (_Delegate.Empty())
        makeIndicators();
    takeCamera();
    // Comes after the range and page size are set, because the position of the restored page is
    // calculated from both.
    if (!_SavePreviousPos.empty())
        restorePage();
}

// Makes at most one indicator, for pages or for free scrolling depending on the mode. Its holder
// is created as an object in the scene, so the handle is kept for OnDestroy to remove it.
void ScrollAndPaging::makeIndicators() {
    if (_pagingMode && _PagingData && _PagingData->_IndicatorTemplate) {
        engine::SceneObject& holder = GetScene().CreateObject("PagingDelegate");
        auto& paging = holder.AddComponent<PagingDelegate>();
        paging._IndicatorTemplate = _PagingData->_IndicatorTemplate;
        paging._PositionDiff = _PagingData->_PositionDiff;
        paging._BasePosition = _PagingData->_BasePosition;
        paging.OnSetNumberOfPages(_Pages);
        paging.OnPageChanged(_CurPage);
        _pagingDelegate = engine::WeakRef(paging);
        indicatorHolder_ = holder.Handle();
    } else if (!_pagingMode && _ScrollData && _ScrollData->_IndicatorTemplate) {
        engine::SceneObject& holder = GetScene().CreateObject("ScrollDelegate");
        auto& scroll = holder.AddComponent<ScrollDelegate>();
        scroll._IndicatorTemplate = _ScrollData->_IndicatorTemplate;
        scroll._StartPosition = _ScrollData->_StartPosition;
        scroll._EndPosition = _ScrollData->_EndPosition;
        scroll._alignCenterAccordingToScreen = _ScrollData->_alignCenterAccordingToScreen;
        scroll._adjustSizeAccordingToScreen = _ScrollData->_adjustSizeAccordingToScreen;
        _scrollDelegate = engine::WeakRef(scroll);
        indicatorHolder_ = holder.Handle();
    }
}

// Prefers a camera made from the template over the scene's main one, and passes the chosen camera
// to the menu's buttons. The flag records that the camera was made here, which decides whether
// OnDestroy destroys it.
void ScrollAndPaging::takeCamera() {
    engine::Camera* camera = engine::Camera::Main(GetScene());
    if (_cameraTemplate) {
        engine::SceneObject& made = GetScene().Instantiate(_cameraTemplate, {});
        cameraObject = made.Handle();
        cameraFromTemplate_ = true;
        camera = made.GetComponent<engine::Camera>();
        if (camera)
            camera->viewport = _ViewRect;
    } else if (camera) {
        cameraObject = camera->Object().Handle();
    }
    if (camera)
        for (const auto& item : _menuItems)
            if (engine::SceneObject* o = item.Get())
                if (auto* button = o->GetComponent<GUIItemButton>())
                    button->setCamera(*camera);
}

// Moves to the stored page, or stores the current one when there is none yet, so that the key
// exists from the first visit on.
void ScrollAndPaging::restorePage() {
    auto& preferences = GetRuntime().GetService<engine::Preferences>();
    engine::Log& log = GetRuntime().GetLog();
    if (preferences.HasKey(pageKey())) {
        const int page = preferences.GetInt(pageKey());
        if (page != _CurPage)
            SetPage(page);
        log.Info("load page num " + std::to_string(page));
    } else {
        preferences.SetInt(pageKey(), _CurPage);
        log.Info("set page as 1");
    }
}

// Pages count from 1, and page 1 lies at the origin of the bounds. Later pages move the content
// towards lower x or higher y: with pages of 10 and an origin of 0, page 3 is at x = -20 when
// horizontal and y = 20 when vertical.
engine::Vec3 ScrollAndPaging::pagePosition(int page) const {
    const float side = _ScrollType == eScrollType::ScorllHorizontal ? -1.0f : 1.0f;
    const float steps = static_cast<float>(page - 1) * side;
    return {_Bounds.x + mPageSize.x * steps, _Bounds.y + mPageSize.y * steps,
            GetTransform().Position().z};
}

// Jumps without animation and takes the page as given; the limits of 1 and _Pages are applied in
// movePagePrevious and movePageNext.
void ScrollAndPaging::SetPage(int page) {
    _CurPage = page;
    GetTransform().SetPosition(pagePosition(page));
}

// Changes just the stored number, and only if one exists; the content stays where it is.
void ScrollAndPaging::ResetPreviousPageData() {
    auto& preferences = GetRuntime().GetService<engine::Preferences>();
    if (!_SavePreviousPos.empty() && preferences.HasKey(pageKey()))
        preferences.SetInt(pageKey(), 1);
}

// On a screen 800 pixels high the band runs from 100 to 640, both included.
bool ScrollAndPaging::inInputBand(engine::Vec2 pointer) const {
    const float height = static_cast<float>(GetRuntime().GetScreen().Height());
    return pointer.y >= 0.125f * height && pointer.y <= height / 1.25f;
}

void ScrollAndPaging::OnAfterUpdate() {
    const engine::Input& input = GetRuntime().GetInput();
    const engine::Vec2 pointer = input.PointerPosition();
    // Returning here also skips the scroll fraction, so the indicator keeps the last value it was
    // given.
    if (!_isActive || State() != eGUI_ITEMS_MANAGER_STATE::Settled || !inInputBand(pointer))
        return;
    engine::Transform& content = GetTransform();
    // Presses are ignored while a settling animation runs, as moveToPosition sets inputDisabled
    // for its length.
    if (input.PointerDown() && !inputDisabled) {
        stopAllAnimations();
        if (!mouseActive) {
            mouseActive = true;
            clickBasePosition = DragPoint(pointer, _ScrollType, content.Position().z);
            // A release without any drag frame measures no drag.
            clickMovePosition = clickBasePosition;
            // The content's position at the press. Each held frame adds the whole drag so far to
            // it, so rounding and sensitivity do not build up from frame to frame.
            cameraBasePos = content.Position();
        }
    }
    if (input.PointerUp() && mouseActive) {
        mouseActive = false;
        // Without paging or bounce a release needs no correction, since CheckBoundEnforced has
        // kept the content in range during the drag.
        if (_pagingMode)
            HandlePaging();
        else if (_bounceEffect)
            CheckBounds();
    } else if (input.PointerHeld() && mouseActive) {
        clickMovePosition = DragPoint(pointer, _ScrollType, clickBasePosition.z);
        const float sensitivity = _InvertContol ? -_Sensitivity : _Sensitivity;
        percentageDisplacement = (clickBasePosition - clickMovePosition) * sensitivity;
        // With bounce the content may be pulled past its range while held; CheckBounds brings it
        // back on release.
        if (_bounceEffect)
            content.SetPosition(cameraBasePos + percentageDisplacement);
        else
            CheckBoundEnforced(cameraBasePos + percentageDisplacement);
    }
    updateScrollFraction();
}

void ScrollAndPaging::HandlePaging() {
    // Measured from the drag points and not from percentageDisplacement, so sensitivity and
    // inverted control do not affect which page is chosen.
    const engine::Vec3 drag = clickBasePosition - clickMovePosition;
    if (_ScrollType == eScrollType::ScorllHorizontal) {
        // A tenth of the screen's width: at 1000 wide, a drag of 120 goes to the next page, -120
        // to the previous one, and 50 returns to the current page.
        const float threshold = static_cast<float>(GetRuntime().GetScreen().Width() / 10);
        if (drag.x < 0 && std::abs(drag.x) >= threshold)
            movePagePrevious(kHorizontalDirection);
        else if (drag.x > 0 && std::abs(drag.x) >= threshold)
            movePageNext(kHorizontalDirection);
        else
            moveSamePage(kHorizontalDirection);
    } else if (_ScrollType == eScrollType::ScorllVertical) {
        // The signs are the reverse of the horizontal case, just as pagePosition places later
        // pages in opposite directions on the two axes.
        if (drag.y > 0 && std::abs(drag.y) >= kVerticalPageDrag)
            movePagePrevious(kVerticalDirection);
        else if (drag.y < 0 && std::abs(drag.y) >= kVerticalPageDrag)
            movePageNext(kVerticalDirection);
        else
            moveSamePage(kVerticalDirection);
    }
}

void ScrollAndPaging::storePage() {
    if (_SavePreviousPos.empty())
        return;
    GetRuntime().GetService<engine::Preferences>().SetInt(pageKey(), _CurPage);
    GetRuntime().GetLog().Info("set page number " + std::to_string(_CurPage));
}

void ScrollAndPaging::movePageNext(float direction) {
    // On the last page the content only returns to its place; nothing is stored and the indicator
    // is not told.
    if (_CurPage >= _Pages) {
        moveSamePage(direction);
        return;
    }
    ++_CurPage;
    // Stored before the movement starts, so the stored page is already the new one if the screen
    // goes away during the animation.
    storePage();
    moveToPosition(pagePosition(_CurPage));
    if (PagingDelegate* paging = _pagingDelegate.Get())
        paging->OnPageChanged(_CurPage);
}

void ScrollAndPaging::movePagePrevious(float direction) {
    if (_CurPage <= 1) {
        moveSamePage(direction);
        return;
    }
    --_CurPage;
    storePage();
    moveToPosition(pagePosition(_CurPage));
    if (PagingDelegate* paging = _pagingDelegate.Get())
        paging->OnPageChanged(_CurPage);
}

// Brings content that was dragged too short a way back to its page.
void ScrollAndPaging::moveSamePage(float) {
    moveToPosition(pagePosition(_CurPage));
}

void ScrollAndPaging::moveToPosition(engine::Vec3 position) {
    stopAllAnimations();
    const engine::Vec3 from = GetTransform().Position();
    // Measured in x and y only, so a difference in depth alone starts no animation. The duration
    // grows with the distance, which keeps the average speed the same for short and long moves.
    const float distance = (engine::Vec2{position.x, position.y} - from.XY()).Length();
    if (distance == 0)
        return;
    // Has to follow stopAllAnimations, which clears this flag; the completion below clears it
    // again at the end.
    inputDisabled = true;
    animationGameObj = AnimateScroll(Object(), position, distance / kScrollUnitsPerSecond, [this] {
                           StopHolder(animationGameObj);
                           inputDisabled = false;
                       }).Handle();
}

// Also lifts the block on presses that moveToPosition set for the animation being stopped.
void ScrollAndPaging::stopAllAnimations() {
    StopHolder(animationGameObj);
    inputDisabled = false;
}

void ScrollAndPaging::CheckBounds() {
    const engine::Vec3 at = GetTransform().Position();
    // Content sits at or below the origin in x and at or above it in y: with an origin of 0 and a
    // width of 30, x = 4 goes back to 0 and x = -35 to -30.
    const float x = std::clamp(at.x, _Bounds.x - _Bounds.width, _Bounds.x);
    const float y = std::clamp(at.y, _Bounds.y, _Bounds.y + _Bounds.height);
    if (x == at.x && y == at.y)
        return;
    stopAllAnimations();
    moveToPosition({x, y, 0});
}

// Clamps at once, without animation. In x the far limit stops a page short of the range's end:
// with an origin of 0, a width of 30 and pages of 10, x stays between -20 and 0.
void ScrollAndPaging::CheckBoundEnforced(engine::Vec3 position) {
    // The upper limit first: a range shorter than a page pins the content at its start.
    position.x = std::max(std::min(position.x, _Bounds.x), _Bounds.x - _Bounds.width + mPageSize.x);
    position.y = std::min(std::max(position.y, _Bounds.y), _Bounds.y + _Bounds.height);
    GetTransform().SetPosition(position);
}

void ScrollAndPaging::updateScrollFraction() {
    ScrollDelegate* scroll = _scrollDelegate.Get();
    if (!scroll)
        return;
    const engine::Vec3 at = GetTransform().Position();
    // Negated because x falls as the content advances: halfway through a width of 30, x = -15
    // gives 0.5. An empty range reports 0 instead of dividing by zero, and a bounce drag can take
    // the value outside 0 to 1.
    const float fractionX = _Bounds.width > 0 ? -(at.x - _Bounds.x) / _Bounds.width : 0;
    const float fractionY = _Bounds.height > 0 ? (at.y - _Bounds.y) / _Bounds.height : 0;
    if (_ScrollType == eScrollType::ScorllHorizontal)
        scroll->OnScrollPercentage(fractionX);
    else if (_ScrollType == eScrollType::ScorllVertical)
        scroll->OnScrollPercentage(fractionY);
}

void ScrollAndPaging::OnDestroy() {
    // The animation's completion refers to this component, so the animation is stopped before the
    // component goes.
    stopAllAnimations();
    // A camera found in the scene was not made here and is left in place.
    if (engine::SceneObject* camera = cameraObject.Get(); camera && cameraFromTemplate_)
        GetRuntime().Destroy(*camera);
    if (engine::SceneObject* holder = indicatorHolder_.Get())
        GetRuntime().Destroy(*holder);
}

}  // namespace framework
