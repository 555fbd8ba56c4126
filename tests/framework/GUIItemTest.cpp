// GUI items pressed as a finger presses them: selection through the screen against the
// button's own callback, hover and disabled states, hit tests in a letter-boxed viewport, and
// the multi-state toggle with its stored state and limits.
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/store/Preferences.h"
#include "engine/ui/GuiPlacement.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"
#include "framework/GUIItemButton.h"
#include "framework/GUIItemText.h"
#include "framework/GUIItemsManager.h"
#include "framework/GUIToggleButton.h"
#include "framework/ResizingViewport.h"

namespace framework::test {
namespace {

using engine::SceneObject;
using engine::Vec2;

// A screen that records the names of what its items select.
class RecordingScreen : public GUIItemsManager {
  public:
    std::vector<std::string> selected;
    // The name is copied at the moment of the selection, so an item that renames itself later does
    // not change what was recorded. The toggle tests rely on this to read the sequence of states.
    void OnSelectedEvent(GUIItem& item) override { selected.push_back(item.Object().Name()); }
};

// Tests read the screen's side of a selection from the recorder and the button's side from its
// _CallBack, so they can tell which of the two ways a press went.
class GUIItemTest : public ScreenFixture {
  protected:
    GUIItemTest() {
        // Portrait 540 x 960: the viewport is letter-boxed with bars above and below.
        screen(540, 960);
        mainCamera().Object().AddComponent<ResizingViewport>();
        screenObject = &object("Screen");
        recorder = &screenObject->AddComponent<RecordingScreen>();
    }

    // Each picture is named after its state, so the texture on show tells the state. The parent
    // decides the way a press is reported: under screenObject the item finds the recorder as its
    // manager, with a null parent it has none. Each button gets the same rectangle, so two of them
    // made in one test lie on top of each other.
    GUIItemButton& button(const std::string& name, SceneObject* parent) {
        SceneObject& o = object(name, parent);
        auto& picture = o.AddComponent<engine::GuiTexture>();
        picture.SetPixelRect({100, 100, 200, 100});
        picture.SetTexture("normal");
        auto& b = o.AddComponent<GUIItemButton>();
        b._texNormalState = "normal";
        b._texSelectedState = "selected";
        b._texHoverState = "hover";
        b._texDisabledState = "disabled";
        return b;
    }
    // The centre of the button's picture on screen, through the main camera.
    Vec2 centreOf(const GUIItemButton& b) {
        return engine::GuiScreenRect(*b.guiTexture()).Center();
    }
    std::string shown(const GUIItemButton& b) { return b.guiTexture()->Texture(); }

    SceneObject* screenObject = nullptr;
    RecordingScreen* recorder = nullptr;
};

// A slide shorter than 50 pixels goes to the screen, and one of 50 or more that still ends inside
// the picture goes to the button's own callback. The picture is 200 x 100, so these slides stay
// within 100 pixels sideways and 50 up or down of its centre. For example {30, 40} has length 50
// and is inside, which gives the own callback.
TEST_F(GUIItemTest, ReleaseWithinFiftyPixelsSelectsThroughTheScreen) {
    struct Case {
        Vec2 slide;
        bool throughScreen;
    };
    const Case cases[] = {
        {{49, 0}, true},    {{0, -49}, true},  {{35, 35}, true},  // 49.5 pixels
        {{50, 0}, false},   {{30, 40}, false},                    // exactly 50
        {{-80, 20}, false},
    };
    for (const Case& c : cases) {
        GUIItemButton& b = button("Play", screenObject);
        int ownCallbacks = 0;
        b._CallBack = [&ownCallbacks] {
            ++ownCallbacks;
        };
        // The button needs frames to find its manager and take its place before its centre is
        // measured.
        frames(2);
        // The recorder lives through the whole loop, so the names from the case before must go
        // before this one is counted.
        recorder->selected.clear();
        const Vec2 at = centreOf(b);

        press(at);
        // The selected picture is expected straight after the press, without a frame in between.
        EXPECT_EQ(shown(b), "selected");
        release(at + c.slide);

        EXPECT_EQ(shown(b), "normal");
        EXPECT_EQ(recorder->selected.size(), c.throughScreen ? 1u : 0u)
            << c.slide.x << ", " << c.slide.y;
        // The two ways exclude each other: where the screen gets the selection the own callback
        // stays at zero, and the other way round.
        EXPECT_EQ(ownCallbacks, c.throughScreen ? 0 : 1) << c.slide.x << ", " << c.slide.y;
        // The next case puts another button at the same place, so this one is destroyed and a
        // frame is run before that.
        runtime.Destroy(b.Object());
        frames();
    }
}

// The release has no slide at all, which under a screen would be reported to the screen. With no
// manager to report to, the button falls back on its own callback.
TEST_F(GUIItemTest, ButtonWithoutScreenCallsItsOwnCallback) {
    GUIItemButton& b = button("Alone", nullptr);
    int ownCallbacks = 0;
    b._CallBack = [&ownCallbacks] {
        ++ownCallbacks;
    };
    frames(2);
    press(centreOf(b));
    release(centreOf(b));
    EXPECT_EQ(ownCallbacks, 1);
}

// The release is 200 pixels above the centre while the picture reaches 50 above it. Neither way of
// reporting is used, and the pressed flag must still be cleared so that the button does not stay
// held.
TEST_F(GUIItemTest, ReleaseOutsideSelectsNothing) {
    GUIItemButton& b = button("Play", screenObject);
    int ownCallbacks = 0;
    b._CallBack = [&ownCallbacks] {
        ++ownCallbacks;
    };
    frames(2);
    press(centreOf(b));
    release(centreOf(b) + Vec2{0, 200});
    EXPECT_TRUE(recorder->selected.empty());
    EXPECT_EQ(ownCallbacks, 0);
    EXPECT_FALSE(b.mbMouseClicked);
}

TEST_F(GUIItemTest, ItemKeepsItsPlaceInTheLetterBoxedViewport) {
    GUIItemButton& b = button("Play", screenObject);
    frames(2);
    const float ratio = ResizingViewport::Instance(runtime)->ratio;
    // The corner follows the ratio, the size stays as shown.
    EXPECT_EQ(b.guiTexture()->PixelRect(), (engine::Rect{100 * ratio, 100 * ratio, 200, 100}));
    EXPECT_EQ(b.manager(), recorder);
    // A press just below the picture as drawn misses it: the bar's height is taken off.
    const engine::Rect viewport = engine::Camera::Main(scene())->PixelRect();
    // The picture is 100 high, so with a bar of more than 100 pixels the second press below would
    // lie past its top if the bar were not taken off. This keeps the hit there meaningful.
    ASSERT_GT(viewport.y, 100);
    press({200, viewport.y + 100 * ratio - 1});
    EXPECT_FALSE(b.mbMouseClicked);
    // The missed press is ended first, so that the next one counts as a new press.
    release({200, viewport.y + 100 * ratio - 1});
    press({200, viewport.y + 100 * ratio + 1});
    EXPECT_TRUE(b.mbMouseClicked);
}

TEST_F(GUIItemTest, HoverDisabledAndSilentButtons) {
    GUIItemButton& b = button("Play", screenObject);
    // The hover picture depends on this flag, which the button() helper leaves alone.
    b._HighLiteOnHover = true;
    frames(2);
    move(centreOf(b));
    EXPECT_EQ(shown(b), "hover");
    // This point lies in the bar near the window's corner, well away from the picture.
    move({1, 1});
    EXPECT_EQ(shown(b), "normal");

    // setDisabled changes the picture at once, so no frame is run before the check.
    b.setDisabled(true);
    EXPECT_EQ(shown(b), "disabled");
    press(centreOf(b));
    release(centreOf(b));
    EXPECT_TRUE(recorder->selected.empty());

    b.setDisabled(false);
    // The button itself is enabled again just above, so the press that follows can be stopped by
    // the screen's own switch alone.
    recorder->DisableAllButtons();
    press(centreOf(b));
    release(centreOf(b));
    EXPECT_TRUE(recorder->selected.empty());
    recorder->EnableAllButtons();
    press(centreOf(b));
    release(centreOf(b));
    // One single name shows that the presses made while disabled were dropped and not kept for
    // later.
    EXPECT_EQ(recorder->selected, std::vector<std::string>{"Play"});
}

TEST_F(GUIItemTest, TabButtonsAreFoundByNameAndDisabledByIndex) {
    GUIItemButton& first = button("Tab", screenObject);
    GUIItemButton& second = button("Other", screenObject);
    frames(2);
    recorder->setAsTabButton("Other");
    // A name that no item carries adds nothing, so the array holds one entry after two calls.
    recorder->setAsTabButton("Missing");
    ASSERT_EQ(recorder->mTabButtonArray.size(), 1u);
    // Index 0 counts in the tab array, where "Other" is the first entry although it was created
    // second. The active tab is the one that cannot be pressed: true disables it here, while true
    // for setButtonActive enables it again.
    recorder->setTabButtonActive(0, true);
    EXPECT_TRUE(second.mbDisabled);
    recorder->setButtonActive(0, true);
    EXPECT_FALSE(second.mbDisabled);
    // There is one tab, so index 3 is out of range and the call must leave the buttons as they
    // are.
    recorder->setTabButtonActive(3, true);
    EXPECT_FALSE(first.mbDisabled);
}

// The size is multiplied by the screen height over 768 and rounded to the nearest whole number: 20
// at 960 gives 25, and 21 at 540 gives 14.77, shown as 15. Of these screens the one 2048 pixels
// wide takes the Ipad3font.
TEST_F(GUIItemTest, TextSizeFollowsTheScreenHeightAndVeryWideScreensSwitchFont) {
    struct Case {
        int width, height;
        int authored, shown;
        bool wideFont;
    };
    for (const Case c : {Case{540, 960, 20, 25, false}, Case{1024, 768, 20, 20, false},
                         Case{960, 540, 21, 15, false}, Case{2048, 1536, 17, 34, true}}) {
        // A runtime of its own lets each case set the screen size before the text item exists,
        // since the size is worked out when the item starts.
        engine::Runtime fresh({.dataDir = dir.Path() / "fresh", .echoLog = false});
        fresh.GetScreen().SetSize(c.width, c.height);
        SceneObject& o = fresh.CurrentScene().CreateObject("Title");
        auto& text = o.AddComponent<engine::GuiText>();
        text.fontSize = c.authored;
        auto& item = o.AddComponent<GUIItemText>();
        item.Ipad3font = "wide";
        fresh.Step(kFrame);
        EXPECT_EQ(text.fontSize, c.shown) << c.width << " x " << c.height;
        EXPECT_EQ(text.font == "wide", c.wideFont) << c.width << " x " << c.height;
        EXPECT_EQ(item.meGUIItemType, eGUI_ITEM_TYPE::Text);
    }
}

class ToggleTest : public GUIItemTest {
  protected:
    // The two step buttons have no parent, so they report through their own callbacks and add
    // nothing to the recorder. The toggle reaches them by handle, and the caller must run frames
    // before it takes over their callbacks and disabled states.
    GUIToggleButton& toggle(const std::string& key) {
        SceneObject& o = object("Difficulty", screenObject);
        o.AddComponent<engine::GuiTexture>().SetPixelRect({300, 300, 100, 100});
        auto& t = o.AddComponent<GUIToggleButton>();
        t._TextureForState = {"easy", "normal", "hard"};
        t._StateNames = {"Easy", "Normal", "Hard"};
        t._playerPrefForStorage = key;
        next = &button("Next", nullptr);
        previous = &button("Previous", nullptr);
        t._toggleNextButton = next->Object().Handle();
        t._togglePreviousButton = previous->Object().Handle();
        return t;
    }
    std::string stored(const std::string& key) {
        return runtime.GetService<engine::Preferences>().GetString(key);
    }

    GUIItemButton* next = nullptr;
    GUIItemButton* previous = nullptr;
};

TEST_F(ToggleTest, ThreeStatesSteppedFourTimesStoreEachNameWithinTheirLimits) {
    GUIToggleButton& t = toggle("Level");
    frames(2);
    EXPECT_EQ(t.Object().Name(), "Easy");
    EXPECT_TRUE(previous->mbDisabled);
    EXPECT_FALSE(next->mbDisabled);

    struct Step {
        int index;
        const char* name;
        bool nextDisabled, previousDisabled;
    };
    // Three states are stepped four times, so the third step wraps from index 2 to 0. The next
    // button is disabled at the last state and the previous one at the first.
    const Step steps[] = {{1, "Normal", false, false},
                          {2, "Hard", true, false},
                          {0, "Easy", false, true},
                          {1, "Normal", false, false}};
    for (const Step& s : steps) {
        // The method is called directly, so it wraps at the end even though the next button is
        // disabled there. The disabled state holds back a finger, not a call.
        t.onNextButton();
        EXPECT_EQ(t.miCurrentSelectionIndex, s.index);
        EXPECT_EQ(t.Object().Name(), s.name);
        EXPECT_EQ(t.guiTexture()->Texture(), t._TextureForState[static_cast<std::size_t>(s.index)]);
        EXPECT_EQ(stored("Level"), s.name);
        EXPECT_EQ(next->mbDisabled, s.nextDisabled) << s.name;
        EXPECT_EQ(previous->mbDisabled, s.previousDisabled) << s.name;
    }
    // Every step, changed or not, is a selection of the toggle under its present name.
    EXPECT_EQ(recorder->selected, (std::vector<std::string>{"Normal", "Hard", "Easy", "Normal"}));
    // From index 1 the first call goes to 0 and the second wraps to 2, the last state.
    t.onPreviousButton();
    t.onPreviousButton();
    EXPECT_EQ(t.Object().Name(), "Hard");
}

TEST_F(ToggleTest, StoredStateIsTakenAtStartAndButtonsStepIt) {
    // The value has to be stored before the toggle starts, because it is read then and matched to
    // a state name: "Hard" is the third name, so index 2.
    runtime.GetService<engine::Preferences>().SetString("Level", "Hard");
    GUIToggleButton& t = toggle("Level");
    frames(2);
    EXPECT_EQ(t.miCurrentSelectionIndex, 2);
    EXPECT_TRUE(logged("Retriever Level = Hard"));
    EXPECT_TRUE(next->mbDisabled);

    // The previous button is a finger's press away; it now calls the toggle.
    press(centreOf(*previous));
    release(centreOf(*previous));
    EXPECT_EQ(t.Object().Name(), "Normal");
}

TEST_F(ToggleTest, PressingTheToggleItselfStepsItOncePerPress) {
    GUIToggleButton& t = toggle("");
    frames(2);
    const Vec2 at = engine::GuiScreenRect(*t.guiTexture()).Center();
    press(at);
    // Holding the finger for several frames must not step the toggle again.
    frames(3);
    release(at);
    EXPECT_EQ(t.Object().Name(), "Normal");
    press(at);
    // The step is already visible before this press is released, so it is the press that counts
    // and not the release.
    EXPECT_EQ(t.Object().Name(), "Hard");
}

TEST_F(ToggleTest, PictureWithoutStatesIsOneStateWithBothButtonsDisabled) {
    SceneObject& o = object("Sound", screenObject);
    o.AddComponent<engine::GuiTexture>().SetTexture("speaker");
    auto& t = o.AddComponent<GUIToggleButton>();
    next = &button("Next", nullptr);
    previous = &button("Previous", nullptr);
    t._toggleNextButton = next->Object().Handle();
    t._togglePreviousButton = previous->Object().Handle();
    frames(2);
    // With no states given, the picture already set becomes the one state. It is first and last at
    // once, which is why both buttons are disabled and a step keeps the object's name.
    EXPECT_EQ(t._TextureForState, std::vector<std::string>{"speaker"});
    EXPECT_TRUE(next->mbDisabled);
    EXPECT_TRUE(previous->mbDisabled);
    t.onNextButton();
    EXPECT_EQ(t.Object().Name(), "Sound");
}

}  // namespace
}  // namespace framework::test
