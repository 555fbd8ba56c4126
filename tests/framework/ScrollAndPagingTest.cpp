// Paged screens: where the pages lie, which drags change the page, snapping back at the ends,
// the snap's pace and the input it blocks, the remembered page, the dead bands at the top and
// bottom of the screen, and the page indicators.
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/store/Preferences.h"
#include "engine/ui/GuiTexture.h"
#include "framework/CScrollerScr.h"
#include "framework/MenuItemEntryAnim.h"
#include "framework/PagingDelegate.h"
#include "framework/ScrollAndPaging.h"
#include "framework/ScrollDelegate.h"

namespace framework::test {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Drives paged and free scrolling through the pointer. A helper builds a screen and starts it with
// one frame, a drag moves its content, and the release begins a snap that holds inputDisabled
// until the content rests. Tests therefore wait for the snap before reading the page and position.
// The related pieces, the page dots, the scroll knob and the dragger that moves another object,
// are driven in the same runtime.
class ScrollAndPagingTest : public ScreenFixture {
  protected:
    ScrollAndPagingTest() { screen(1080, 1920); }

    // A screen of `pages` pages that has settled (it has no animated items).
    ScrollAndPaging& paged(eScrollType type, int pages, Vec2 pageSize,
                           const std::string& remember = "") {
        // The fields are filled in before the first frame because the screen reads them when it
        // starts; the stored page, for example, is looked up then.
        auto& s = object("Levels").AddComponent<ScrollAndPaging>();
        s._ScrollType = type;
        s._Pages = pages;
        s._PageSize = pageSize;
        s._SavePreviousPos = remember;
        frames();
        EXPECT_EQ(s.State(), eGUI_ITEMS_MANAGER_STATE::Settled);
        return s;
    }
    Vec3 at(const ScrollAndPaging& s) { return s.Object().GetTransform().Position(); }
    // Runs frames until the snap gives input back, and returns at once when none is running. The
    // limit of 200 frames, or 25 s, keeps a snap that never ends from hanging the test.
    void settle(const ScrollAndPaging& s) {
        for (int i = 0; i < 200 && s.inputDisabled; ++i) frames();
    }

    // Lies between the dead bands, which end at 240 and begin above 1536, so a press here can
    // start a drag.
    static constexpr Vec2 kMiddle{540, 900};
};

// Page n lies n - 1 page sizes from the origin along the scrolled axis. Vertical page 3 with
// height 2 is at 2 * 2 = 4, and horizontal page 2 with width 2 is at -2, because the content moves
// left to bring the next page in. The other component of the page size plays no part.
TEST_F(ScrollAndPagingTest, VerticalPagesLieUpwardsAndHorizontalOnesLeftwards) {
    ScrollAndPaging& vertical = paged(eScrollType::ScorllVertical, 3, {1, 2});
    EXPECT_EQ(vertical.pagePosition(2), (Vec3{0, 2, 0}));
    EXPECT_EQ(vertical.pagePosition(3), (Vec3{0, 4, 0}));
    // SetPage places the content at once, so no frame is run before the position is read.
    vertical.SetPage(3);
    EXPECT_EQ(at(vertical), (Vec3{0, 4, 0}));
    EXPECT_EQ(vertical._CurPage, 3);

    ScrollAndPaging& horizontal = paged(eScrollType::ScorllHorizontal, 3, {2, 1});
    EXPECT_EQ(horizontal.pagePosition(2), (Vec3{-2, 0, 0}));
}

// The vertical threshold is a fixed 10 pixels, the horizontal one depends on the screen width, and
// a drag of exactly the threshold counts. Up and left go to the next page, down and right to the
// previous one. At either end the page number stays and the content returns to that page's
// position.
TEST_F(ScrollAndPagingTest, DragsChangeThePageOnlyFromTheirThresholdAndNotPastTheEnds) {
    struct Case {
        const char* name;
        eScrollType type;
        Vec2 pageSize;
        int fromPage;
        Vec2 drag;  // pointer movement, pixels
        int toPage;
    };
    const Case cases[] = {
        {"9 pixels up stays", eScrollType::ScorllVertical, {1, 2}, 1, {0, 9}, 1},
        {"10 pixels up pages on", eScrollType::ScorllVertical, {1, 2}, 1, {0, 10}, 2},
        {"10 pixels down pages back", eScrollType::ScorllVertical, {1, 2}, 2, {0, -10}, 1},
        {"on the last page it snaps back", eScrollType::ScorllVertical, {1, 2}, 3, {0, 40}, 3},
        {"on page 1 it snaps back", eScrollType::ScorllVertical, {1, 2}, 1, {0, -40}, 1},
        // A tenth of the 1080-pixel width.
        {"107 pixels left stays", eScrollType::ScorllHorizontal, {2, 1}, 1, {-107, 0}, 1},
        {"108 pixels left pages on", eScrollType::ScorllHorizontal, {2, 1}, 1, {-108, 0}, 2},
        {"108 pixels right pages back", eScrollType::ScorllHorizontal, {2, 1}, 2, {108, 0}, 1},
        {"right on page 1 snaps back", eScrollType::ScorllHorizontal, {2, 1}, 1, {300, 0}, 1},
    };
    for (const Case& c : cases) {
        ScrollAndPaging& s = paged(c.type, 3, c.pageSize);
        s.SetPage(c.fromPage);

        drag(kMiddle, kMiddle + c.drag);
        settle(s);

        EXPECT_EQ(s._CurPage, c.toPage) << c.name;
        EXPECT_EQ(at(s), s.pagePosition(c.toPage)) << c.name;
        // The old screen must be gone before the next case starts, or it would react to the same
        // pointer.
        runtime.Destroy(s.Object());
        frames();
    }
}

TEST_F(ScrollAndPagingTest, DragMovesTheContentWithItsSensitivity) {
    ScrollAndPaging& s = paged(eScrollType::ScorllVertical, 3, {1, 2});
    press(kMiddle);
    move(kMiddle + Vec2{30, 50});
    // Only the scrolled axis counts: 50 pixels times 0.02, the other way by default.
    EXPECT_NEAR(at(s).y, -1, 1e-5);
    EXPECT_EQ(at(s).x, 0);
    s._InvertContol = true;
    // The pointer's height has not changed since the last move, yet the content goes from -1 to 1.
    // The offset is thus worked out from the press point on each move, not added up from frame to
    // frame, and the inverted sign applies to the whole drag.
    move(kMiddle + Vec2{0, 50});
    EXPECT_NEAR(at(s).y, 1, 1e-5);
}

// At 10 units a second, 5 units take 0.5 s, which is four frames. Two frames and the one inside
// press make three, so the content is still short of 5; the fourth brings it there and opens
// input.
TEST_F(ScrollAndPagingTest, SnapOfFiveUnitsTakesHalfASecondAndBlocksPresses) {
    ScrollAndPaging& s = paged(eScrollType::ScorllVertical, 2, {1, 5});
    // Started by a direct call, not a drag; input is blocked before the call returns.
    s.movePageNext(ScrollAndPaging::kVerticalDirection);
    EXPECT_TRUE(s.inputDisabled);
    frames(2);
    press(kMiddle);  // the third eighth of a second
    EXPECT_FALSE(s.mouseActive);
    EXPECT_LT(at(s).y, 5);
    frames(1);
    EXPECT_FALSE(s.inputDisabled);
    EXPECT_EQ(at(s), (Vec3{0, 5, 0}));
    // The press was ignored, so this release has no drag to finish and must not turn the page,
    // even though input is open again.
    release(kMiddle);
    EXPECT_EQ(s._CurPage, 2);
}

// Pointer heights count from the bottom of the screen. Both limits belong to the open area: 240
// and 1536 start a drag, 239 and 1537 do not.
TEST_F(ScrollAndPagingTest, PressesInTheTopFifthAndBottomEighthStartNoDrag) {
    struct Case {
        float y;
        bool drags;
    };
    // 12.5 % of 1920 is 240; 1920 / 1.25 is 1536.
    for (const Case c : {Case{239, false}, Case{240, true}, Case{1536, true}, Case{1537, false},
                         Case{1900, false}, Case{10, false}}) {
        ScrollAndPaging& s = paged(eScrollType::ScorllVertical, 3, {1, 2});
        press({540, c.y});
        EXPECT_EQ(s.mouseActive, c.drags) << c.y;
        // Released where it was pressed, so the page has no reason to change; settle covers a snap
        // that the release may start.
        release({540, c.y});
        settle(s);
        runtime.Destroy(s.Object());
        frames();
    }
}

TEST_F(ScrollAndPagingTest, StoredPageOpensTheScreenThereAndPageChangesAreStored) {
    auto& preferences = runtime.GetService<engine::Preferences>();
    // The key is the screen's _SavePreviousPos followed by "PageNumber". It is written before the
    // screen exists because the page is read as the screen starts.
    preferences.SetInt("LevelsPageNumber", 3);
    ScrollAndPaging& s = paged(eScrollType::ScorllVertical, 3, {1, 2}, "Levels");
    EXPECT_EQ(s._CurPage, 3);
    EXPECT_EQ(at(s), (Vec3{0, 4, 0}));
    EXPECT_TRUE(logged("load page num 3"));

    // Twenty pixels down pass the 10 pixel threshold, so the screen goes from page 3 back to 2 and
    // stores the new number.
    drag(kMiddle, kMiddle + Vec2{0, -20});
    settle(s);
    EXPECT_EQ(preferences.GetInt("LevelsPageNumber"), 2);
    EXPECT_TRUE(logged("set page number 2"));
    s.ResetPreviousPageData();
    EXPECT_EQ(preferences.GetInt("LevelsPageNumber"), 1);
}

// Each test has a fresh data folder, so the key is absent here. The screen then opens on page 1
// and writes that number itself.
TEST_F(ScrollAndPagingTest, WithoutAStoredPageTheFirstIsStored) {
    ScrollAndPaging& s = paged(eScrollType::ScorllVertical, 3, {1, 2}, "Levels");
    EXPECT_EQ(s._CurPage, 1);
    EXPECT_EQ(runtime.GetService<engine::Preferences>().GetInt("LevelsPageNumber"), 1);
    EXPECT_TRUE(logged("set page as 1"));
}

// The first dot lies half the page count, rounded down, in steps before the base. Five pages start
// at -2 and are symmetric; four also start at -2 but end at 1, half a step off centre; a single
// page sits on the base.
TEST_F(ScrollAndPagingTest, IndicatorsAreCentredOnTheirBasePosition) {
    struct Case {
        int pages;
        std::vector<float> xs;
    };
    for (const Case& c : {Case{5, {-2, -1, 0, 1, 2}}, Case{4, {-2, -1, 0, 1}}, Case{1, {0}}}) {
        auto& row = object("PagingDelegate").AddComponent<PagingDelegate>();
        row._IndicatorTemplate = [](engine::Scene& s) -> SceneObject& {
            return s.CreateObject("Dot");
        };
        row._PositionDiff = {1, 0, 0};
        // The dots are built during this call, so their positions can be read without running a
        // frame.
        row.OnSetNumberOfPages(c.pages);
        std::vector<float> xs;
        for (const auto& dot : row._IndicatorArray)
            xs.push_back(dot.Get()->GetTransform().Position().x);
        EXPECT_EQ(xs, c.xs) << c.pages << " pages";
        // The dots belong to the row and go with it.
        runtime.Destroy(row.Object());
        frames();
        EXPECT_TRUE(scene().FindAll("Dot", true).empty());
    }
}

TEST_F(ScrollAndPagingTest, PagedScreenMakesItsIndicatorRowAndLogsPagesOutsideIt) {
    auto& s = object("Levels").AddComponent<ScrollAndPaging>();
    s._Pages = 3;
    // Giving the screen paging data is what makes it create a PagingDelegate; the row appears once
    // the screen has started.
    s._PagingData = PagingData{._IndicatorTemplate = [](engine::Scene& sc) -> SceneObject& {
                                   return sc.CreateObject("Dot");
                               },
                               ._PositionDiff = {0.05f, 0, 0},
                               ._BasePosition = {0.5f, 0.1f, 0}};
    frames();
    ASSERT_NE(s._pagingDelegate.Get(), nullptr);
    EXPECT_EQ(scene().FindAll("Dot").size(), 3u);
    // Page 4 of three has no dot. The row answers with a log entry instead of indexing past its
    // array.
    s._pagingDelegate.Get()->OnPageChanged(4);
    EXPECT_TRUE(logged("Paging index out of range"));
    runtime.Destroy(s.Object());
    frames(2);
    EXPECT_TRUE(scene().FindAll("Dot", true).empty());
}

// The knob shows the scrolled share of the range on the line from 0.8 down to 0.2. Two units of
// four are half, so it stands at 0.8 - 0.5 * 0.6 = 0.5; at the end of the range it stands at 0.2.
TEST_F(ScrollAndPagingTest, FreeScrollingIsPulledBackInsideItsRangeWithItsIndicator) {
    auto& s = object("List").AddComponent<ScrollAndPaging>();
    s._pagingMode = false;
    s._Pages = 4;  // four units of range, upwards
    s._ScrollData = ScrollerData{._IndicatorTemplate = [](engine::Scene& sc) -> SceneObject& {
                                     return sc.CreateObject("Knob");
                                 },
                                 ._StartPosition = {0.9f, 0.8f, 0},
                                 ._EndPosition = {0.9f, 0.2f, 0},
                                 ._alignCenterAccordingToScreen = false,
                                 ._adjustSizeAccordingToScreen = false};
    // Inverted control makes the content follow the finger upwards, into the range; by default it
    // would move the other way.
    s._InvertContol = true;
    frames(2);
    drag(kMiddle, kMiddle + Vec2{0, 100});  // two units up: inside
    settle(s);
    EXPECT_NEAR(at(s).y, 2, 1e-5);
    SceneObject* knob = scene().Find("Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_NEAR(knob->GetTransform().Position().y, 0.5f, 1e-5);

    drag(kMiddle, kMiddle + Vec2{0, 200});  // four more: past the end, pulled back to 4
    // The content was let go at 2 + 200 * 0.02 = 6, beyond 4, and the pull back blocks input like
    // a page snap does.
    EXPECT_TRUE(s.inputDisabled);
    settle(s);
    EXPECT_NEAR(at(s).y, 4, 1e-5);
    EXPECT_NEAR(knob->GetTransform().Position().y, 0.2f, 1e-5);
}

// The entry animation ends at x 2.5 relative to the screen's root, which stands at -2 for page 2,
// so the item is seen at 0.5. Were the end position taken as a world position, the item would land
// a page width too far right.
TEST_F(ScrollAndPagingTest, ScreenReopenedOnItsPageEntersWithItsItemsOnTheirPages) {
    runtime.GetService<engine::Preferences>().SetInt("LevelsPageNumber", 2);
    SceneObject& root = object("Levels");
    // An item of page 2, one page width to the right of page 1.
    SceneObject& level = object("Level4", &root);
    level.AddComponent<engine::GuiTexture>();
    level.GetTransform().SetPosition({2.5f, 0.2f, 0});
    auto& entry = level.AddComponent<MenuItemEntryAnim>();
    entry._EndPos = {2.5f, 0.5f, 0};
    entry._actionType = EaseActionType::EaseNone;
    entry._InitialStartDelay = 0;
    // Keeps the end position as given, without adjusting it to the screen shape, so the expected
    // sums stay exact.
    entry._alignCenterAccordingToScreen = false;
    auto& s = root.AddComponent<ScrollAndPaging>();
    s._ScrollType = eScrollType::ScorllHorizontal;
    s._Pages = 3;
    s._PageSize = {2, 1};
    s._SavePreviousPos = "Levels";
    frames(3);
    ASSERT_EQ(s.State(), eGUI_ITEMS_MANAGER_STATE::Settled);
    EXPECT_EQ(at(s), (Vec3{-2, 0, 0}));
    EXPECT_EQ(level.GetTransform().Position(), (Vec3{0.5f, 0.5f, 0}));
}

// The bounds allow x from -4 to 0. The pull back from 2 takes eight frames, a full second: after
// seven the target is still short of 0.
TEST_F(ScrollAndPagingTest, DraggerPullsItsTargetBackInsideItsBoundsOverASecond) {
    SceneObject& target = object("Map");
    auto& dragger = object("Dragger").AddComponent<CScrollerScr>();
    // The dragger moves a different object from its own and holds it through a handle.
    dragger._Target = target.Handle();
    dragger._ScrollType = eScrollType::ScorllHorizontal;
    dragger._Bounds = {-4, 0, 4, 0};
    frames();
    drag(kMiddle, kMiddle + Vec2{-100, 80});  // 2 units to the right: past the bounds
    EXPECT_NEAR(target.GetTransform().Position().x, 2, 1e-5);
    EXPECT_EQ(target.GetTransform().Position().y, 0);
    EXPECT_FALSE(dragger.inputDisabled);  // the pull back leaves input open
    frames(7);
    EXPECT_GT(target.GetTransform().Position().x, 0);
    frames(1);
    EXPECT_NEAR(target.GetTransform().Position().x, 0, 1e-5);

    dragger.moveToPosition({-10, 0, 0});  // clamped to -4: 0.4 s at 10 units a second
    EXPECT_TRUE(dragger.inputDisabled);
    // Three frames would be 0.375 s, just short of the 0.4 s needed; the fourth completes the move
    // and opens input.
    frames(4);
    EXPECT_NEAR(target.GetTransform().Position().x, -4, 1e-5);
    EXPECT_FALSE(dragger.inputDisabled);
}

TEST_F(ScrollAndPagingTest, ScrollIndicatorLineIsPulledToTheMiddleOnWideScreens) {
    // Set before the first frame, in which the indicator works out its factor from the screen
    // size.
    screen(1920, 1080);  // aspect 16:9 against 4:3: a factor of 0.75
    SceneObject& holder = object("ScrollDelegate");
    auto& indicator = holder.AddComponent<ScrollDelegate>();
    indicator._IndicatorTemplate = [](engine::Scene& sc) -> SceneObject& {
        return sc.CreateObject("Knob");
    };
    indicator._StartPosition = {0.1f, 0.5f, 0};
    indicator._EndPosition = {0.9f, 0.5f, 0};
    frames();
    EXPECT_NEAR(indicator.mfResMultiplier, 0.75f, 1e-6);
    // Distances from the middle shrink by the factor: 0.5 + (0.1 - 0.5) * 0.75 = 0.2, and likewise
    // 0.9 becomes 0.8. The result replaces the authored value in the field, so reading it after
    // the start gives the adjusted line.
    EXPECT_NEAR(indicator._StartPosition.x, 0.2f, 1e-6);
    EXPECT_NEAR(holder.GetTransform().LocalScale().x, 0.75f, 1e-6);
    // The argument is a share of the line from 0 to 1, despite the name, so 2 is held at 1.
    indicator.OnScrollPercentage(2);  // clamped to the end
    EXPECT_NEAR(scene().Find("Knob")->GetTransform().Position().x, 0.8f, 1e-6);
}

}  // namespace
}  // namespace framework::test
