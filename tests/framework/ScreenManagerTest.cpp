// Screens entering, settling and exiting with their items, and the screen manager keeping
// exactly one of them alive.
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/ui/GuiTexture.h"
#include "framework/GUIItemsManager.h"
#include "framework/MenuItemEntryAnim.h"
#include "framework/MenuItemExitAnim.h"
#include "framework/ScreenManager.h"

namespace framework::test {
namespace {

using engine::SceneObject;
using Events = std::vector<std::string>;

// A screen that writes its reports into a shared list, under its object's name.
class ReportingScreen : public GUIItemsManager {
  public:
    // The template fills this in right after adding the component. It must be set before the first
    // report, because both overrides write through it unchecked. Holding a share, not a reference,
    // keeps the list alive for a screen destroyed with the runtime, which is a base class member
    // and so outlives the fixture's own members.
    std::shared_ptr<Events> events;
    void ManagerEntered() override { events->push_back(Object().Name() + " entered"); }
    void ManagerExited() override { events->push_back(Object().Name() + " exited"); }
};

class ScreenManagerTest : public ScreenFixture {
  protected:
    ScreenManagerTest() { screen(1024, 768); }

    // A screen whose items arrive without easing after their delays and leave after
    // `exitDelay`.
    engine::Template screenTemplate(const std::string& name, std::vector<float> entryDelays,
                                    float exitDelay = 0.25f) {
        // The name and delays are captured by value because the template runs later, when the
        // manager opens the screen, long after these parameters are gone. Through `this` it
        // reaches the shared list.
        return [this, name, entryDelays, exitDelay](engine::Scene& s) -> SceneObject& {
            events->push_back(name + " created");
            SceneObject& root = s.CreateObject(name);
            root.AddComponent<ReportingScreen>().events = events;
            int index = 0;
            for (float delay : entryDelays) {
                SceneObject& item = s.CreateObject(name + ".item" + std::to_string(index++), &root);
                item.AddComponent<engine::GuiTexture>();
                auto& entry = item.AddComponent<MenuItemEntryAnim>();
                entry._actionType = EaseActionType::EaseNone;
                entry._InitialStartDelay = delay;
                auto& exit = item.AddComponent<MenuItemExitAnim>();
                exit._actionType = EaseActionType::EaseNone;
                // The default of 0.25 s is two frames of an eighth of a second, so an exiting
                // screen stays observable for a while after LoadScreen returns.
                exit._InitialStartDelay = exitDelay;
            }
            return root;
        };
    }
    // Nothing here asks for a screen: the manager opens the first entry of the array by itself
    // once frames run. Tests that need a second screen list it after the one they start on.
    ScreenManager& manager(std::vector<ScreenTemplate> screens) {
        auto& m = object("Screens").AddComponent<ScreenManager>();
        m._GUIItmManagerArr = std::move(screens);
        // Owner callbacks and screen reports go into one list, so comparing it checks their order
        // relative to each other as well as their number.
        m.onScreenEntryComplete = [this] {
            events->push_back("owner entered");
        };
        m.onScreenExitComplete = [this] {
            events->push_back("owner exited");
        };
        return m;
    }
    // Null when no screen is alive. Call it again after running frames, since the live screen may
    // have changed or gone.
    GUIItemsManager* live(const ScreenManager& m) { return m.mcurGUIItemsManager.Get(); }

    std::shared_ptr<Events> events = std::make_shared<Events>();
};

// The delays last 2, 6 and 4 frames. Five frames make 0.625 s, so the item with 0.75 s is still
// out; the sixth makes exactly 0.75 s and the screen settles. The item listed last arrives
// earlier, so order in the list does not decide.
TEST_F(ScreenManagerTest, ScreenSettlesExactlyWhenItsLastItemArrives) {
    ScreenManager& m = manager({{"A", screenTemplate("A", {0.25f, 0.75f, 0.5f})}});
    frames(2);  // created, then started: the delays run from here
    ASSERT_NE(live(m), nullptr);
    EXPECT_EQ(live(m)->State(), eGUI_ITEMS_MANAGER_STATE::Enter);

    frames(5);
    EXPECT_EQ(live(m)->State(), eGUI_ITEMS_MANAGER_STATE::Enter);
    frames(1);
    EXPECT_EQ(live(m)->State(), eGUI_ITEMS_MANAGER_STATE::Settled);
    EXPECT_EQ(live(m)->numberOfActiveItems, 3);
    // Another second runs so that a repeated entry report would show up in the list.
    frames(8);
    EXPECT_EQ(*events, (Events{"A created", "A entered", "owner entered"}));
}

TEST_F(ScreenManagerTest, NextScreenIsCreatedOnlyAfterTheLiveOneHasLeftAndGone) {
    ScreenManager& m = manager({{"A", screenTemplate("A", {0})}, {"B", screenTemplate("B", {0})}});
    frames(4);
    ASSERT_EQ(live(m)->State(), eGUI_ITEMS_MANAGER_STATE::Settled);
    SceneObject& a = live(m)->Object();
    // The weak handle can still be asked once A is gone, when the plain reference may no longer be
    // used.
    const engine::Weak<SceneObject> aHandle = a.Handle();
    bool aGoingWhenBCreated = false;
    // The wrapper notes A's condition at the moment B is built, then calls the original template.
    // That original is copied into `build` before the assignment replaces it; a call through the
    // array entry would reach the wrapper itself.
    m._GUIItmManagerArr[1]._template =
        [&, build = m._GUIItmManagerArr[1]._template](engine::Scene& s) -> SceneObject& {
        aGoingWhenBCreated = a.IsBeingDestroyed();
        return build(s);
    };

    m.LoadScreen("B");
    EXPECT_EQ(live(m)->State(), eGUI_ITEMS_MANAGER_STATE::Exiting);
    // A's exit delay takes two frames and the third creates B. B has not entered yet, so the
    // expected list ends with its creation.
    frames(3);

    EXPECT_TRUE(aGoingWhenBCreated);
    EXPECT_TRUE(aHandle.Empty());
    EXPECT_EQ(live(m)->Object().Name(), "B");
    EXPECT_EQ(*events,
              (Events{"A created", "A entered", "owner entered", "A exited", "B created"}));
}

// A name that matches no template starts no exit: A stays settled, while the requested name
// remains stored in mStrNextScreenToLoad.
TEST_F(ScreenManagerTest, NameWithoutTemplateLeavesTheLiveScreen) {
    ScreenManager& m = manager({{"A", screenTemplate("A", {0})}});
    frames(4);
    m.LoadScreen("Missing");
    frames(4);
    ASSERT_NE(live(m), nullptr);
    EXPECT_EQ(live(m)->Object().Name(), "A");
    EXPECT_EQ(live(m)->State(), eGUI_ITEMS_MANAGER_STATE::Settled);
    EXPECT_EQ(m.mStrNextScreenToLoad, "Missing");
}

TEST_F(ScreenManagerTest, ClosingTheCurrentScreenLeavesNoScreen) {
    ScreenManager& m = manager({{"A", screenTemplate("A", {0})}, {"B", screenTemplate("B", {0})}});
    frames(4);
    m.LoadScreen("B");
    m.closeCurrentItemsManager();  // nothing follows A, not even the B asked for
    frames(4);
    EXPECT_EQ(live(m), nullptr);
    EXPECT_TRUE(scene().FindAll("B", true).empty());
    // Closing the current screen leaves the manager's own object in place, unlike
    // closeScreenManager.
    EXPECT_FALSE(m.Object().IsBeingDestroyed());
}

TEST_F(ScreenManagerTest, ClosingAScreenWithoutAnimatedItemsDoesNotOpenItAgain) {
    // Such a screen has left before the close returns.
    ScreenManager& m = manager({{"A", screenTemplate("A", {})}});
    frames(4);
    m.closeCurrentItemsManager();
    // Four frames are as many as A was given to open above, so a screen opened again would be
    // found here.
    frames(4);
    EXPECT_EQ(live(m), nullptr);
    EXPECT_TRUE(scene().FindAll("A", true).empty());
}

TEST_F(ScreenManagerTest, ClosingTheManagerTellsTheOwnerThenRemovesItself) {
    ScreenManager& m = manager({{"A", screenTemplate("A", {0})}});
    // The manager's object is about to be destroyed, so it is watched through a weak handle and
    // `m` is not touched after the close.
    const engine::Weak<SceneObject> managerObject = m.Object().Handle();
    frames(4);
    m.closeScreenManager();
    frames(3);
    EXPECT_TRUE(managerObject.Empty());
    EXPECT_TRUE(scene().FindAll("A", true).empty());
    EXPECT_EQ(*events,
              (Events{"A created", "A entered", "owner entered", "A exited", "owner exited"}));
}

// Leaving during entry skips the entry reports of A, so the single "owner entered" belongs to B.
// The 24 frames make 3 s, beyond the longest delay of 2 s, which would expose a late item of A
// reporting after its screen was told to go.
TEST_F(ScreenManagerTest, ExitAskedBeforeAllItemsEnteredIsReportedOnce) {
    ScreenManager& m =
        manager({{"A", screenTemplate("A", {0.25f, 1, 2})}, {"B", screenTemplate("B", {0})}});
    frames(4);  // one item in, two still waiting
    ASSERT_EQ(live(m)->State(), eGUI_ITEMS_MANAGER_STATE::Enter);
    m.LoadScreen("B");
    frames(24);  // long past the late items' delays
    EXPECT_EQ(*events,
              (Events{"A created", "A exited", "B created", "B entered", "owner entered"}));
}

// With no items to wait for, A reports its exit inside LoadScreen, so two frames are enough for B
// to be created and settle. The owner hears of an entry once per screen.
TEST_F(ScreenManagerTest, ScreenWithoutAnimatedItemsSettlesAndLeavesAtOnce) {
    ScreenManager& m = manager({{"A", screenTemplate("A", {})}, {"B", screenTemplate("B", {})}});
    frames(2);
    EXPECT_EQ(live(m)->State(), eGUI_ITEMS_MANAGER_STATE::Settled);
    m.LoadScreen("B");
    frames(2);
    EXPECT_EQ(*events, (Events{"A created", "A entered", "owner entered", "A exited", "B created",
                               "B entered", "owner entered"}));
}

}  // namespace
}  // namespace framework::test
