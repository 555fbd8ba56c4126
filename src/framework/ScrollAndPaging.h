// A framework screen whose whole content (the screen's own object, with its items) is dragged
// with the pointer along one axis. In paging mode a release snaps to the previous, the same or
// the next page (a drag of 10 pixels vertically, or a tenth of the screen's width
// horizontally, changes the page), page indicators can be shown and the page can be
// remembered under a preferences key. In free scrolling the content follows the drag and is
// pulled back inside its bounds on release, with a scroll indicator. Presses in the top 20 %
// and the bottom 12.5 % of the screen are left to the controls there.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "framework/GUIItemsManager.h"
#include "framework/eScrollType.h"

namespace framework {

class PagingDelegate;
class ScrollDelegate;

struct ScrollerData {
    engine::Template _IndicatorTemplate;
    engine::Vec3 _StartPosition;
    engine::Vec3 _EndPosition;
    bool _alignCenterAccordingToScreen = true;
    bool _adjustSizeAccordingToScreen = true;
};

struct PagingData {
    engine::Template _IndicatorTemplate;
    engine::Vec3 _PositionDiff;  // from one indicator to the next
    engine::Vec3 _BasePosition;  // the centre of the row
};

class ScrollAndPaging : public GUIItemsManager {
  public:
    // The snap direction handed to the move operations; only its sign is used.
    static constexpr float kVerticalDirection = 0.4f;
    static constexpr float kHorizontalDirection = -0.4f;
    // A vertical drag this long, in pixels, changes the page.
    static constexpr float kVerticalPageDrag = 10;

    std::optional<ScrollerData> _ScrollData;
    std::optional<PagingData> _PagingData;
    engine::Weak<PagingDelegate> _pagingDelegate;
    engine::Weak<ScrollDelegate> _scrollDelegate;
    engine::Weak<engine::SceneObject> _Delegate;  // authored indicator holder: none is made
    eScrollType _ScrollType = eScrollType::ScorllVertical;
    float _Sensitivity = 0.02f;  // world units per pixel of drag
    bool _InvertContol = false;
    bool _pagingMode = true;
    bool _bounceEffect = true;
    engine::Rect _ViewRect{0, 0, 1, 1};
    int _Pages = 1;  // free scrolling: the length of the range in world units
    engine::Template _cameraTemplate;
    engine::Vec2 _PageSize{1, 1};
    int _CurPage = 1;
    engine::Rect _Bounds;  // x, y: where the content lies on page 1
    engine::Vec3 cameraBasePos;
    engine::Vec3 clickBasePosition;
    engine::Vec3 clickMovePosition;
    engine::Vec3 percentageDisplacement;
    bool mouseActive = false;
    bool inputDisabled = false;  // a snap is under way
    engine::Vec2 mPageSize;
    engine::Weak<engine::SceneObject> animationGameObj;
    engine::Weak<engine::SceneObject> cameraObject;
    std::string _SavePreviousPos;  // prefix of the page's key; empty: not remembered
    bool _isActive = true;

    // Sets the screen up: the items enter, the bounds, indicators, camera and page are set.
    void InitScroll();
    void SetPage(int page);
    void ResetPreviousPageData();
    void movePageNext(float direction);
    void movePagePrevious(float direction);
    void moveSamePage(float direction);
    void moveToPosition(engine::Vec3 position);
    void CheckBounds();
    void CheckBoundEnforced(engine::Vec3 position);
    void stopAllAnimations();

    // Where the content lies on page `page`.
    engine::Vec3 pagePosition(int page) const;
    std::string pageKey() const { return _SavePreviousPos + "PageNumber"; }

  protected:
    void OnStart() override { InitScroll(); }
    void OnAfterUpdate() override;
    void OnDestroy() override;

  private:
    void makeIndicators();
    void takeCamera();
    void restorePage();
    void HandlePaging();
    void storePage();
    void updateScrollFraction();
    bool inInputBand(engine::Vec2 pointer) const;

    bool cameraFromTemplate_ = false;
    engine::Weak<engine::SceneObject> indicatorHolder_;
};

}  // namespace framework
