// The director swapping its scene roots: "GamePlay" first, the frame-by-frame order of
// creation, pause, destruction and resumption, a name it does not know, and the fade.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "framework/GameDirector.h"
#include "framework/SceneBase.h"
#include "framework/SceneTransitionFade.h"

namespace framework::test {
namespace {

using engine::SceneObject;
using Events = std::vector<std::string>;

// Each hook adds the root's name and a word to one list, so the order across several scenes can be
// compared as a whole. The events pointer must be set before a hook runs, because report() uses it
// unchecked.
class ReportingScene : public SceneBase {
  public:
    // Shared ownership keeps the list alive for a scene that is torn down after the fixture's own
    // pointer is gone.
    std::shared_ptr<Events> events;
    void pauseTheScene() override { report("paused"); }
    void resumeTheScene() override { report("resumed"); }
    void destroyScene() override { report("destroyed"); }
    void sceneLoadComplete() override { report("in"); }

  private:
    void report(const std::string& what) { events->push_back(Object().Name() + " " + what); }
};

class GameDirectorTest : public ScreenFixture {
  protected:
    SceneData sceneData(const std::string& name) {
        // The name is captured by copy because the function runs later, when the director makes
        // the scene. It reports the creation before the root exists, so that entry comes ahead of
        // whatever the root reports itself.
        return {name, [this, name](engine::Scene& s) -> SceneObject& {
                    events->push_back(name + " created");
                    SceneObject& root = s.CreateObject(name);
                    root.AddComponent<ReportingScene>().events = events;
                    return root;
                }};
    }
    GameDirector& director(const std::string& first) {
        auto& d = object("Director").AddComponent<GameDirector>();
        // The order matters: MainMenu has index 0 and GamePlay index 1, and a test below checks
        // the loaded index. The fields are filled before a frame runs, so the director finds them
        // when it starts.
        d.mArrScenes = {sceneData("MainMenu"), sceneData("GamePlay")};
        d.mFirstScene = first;
        return d;
    }
    // The director holds its scene by a weak handle, so a scene that is gone gives an empty name
    // and no dangling access.
    std::string liveName(const GameDirector& d) {
        const SceneBase* live = d._scene.Get();
        return live ? live->Object().Name() : "";
    }

    std::shared_ptr<Events> events = std::make_shared<Events>();
};

// The first scene passes through the same steps as a later one, paused after its creation and then
// resumed, but there is no older scene to pause or destroy.
TEST_F(GameDirectorTest, GamePlayIsShownFirstWhateverTheFirstSceneSays) {
    GameDirector& d = director("MainMenu");
    frames(3);
    EXPECT_EQ(GameDirector::Instance(runtime), &d);
    EXPECT_EQ(liveName(d), "GamePlay");
    EXPECT_EQ(*events,
              (Events{"GamePlay created", "GamePlay paused", "GamePlay resumed", "GamePlay in"}));
    EXPECT_EQ(runtime.GetClock().TargetFrameRate(), GameDirector::kTargetFrameRate);
}

TEST_F(GameDirectorTest, NewSceneIsCreatedPausedThenSwappedInTheNextFrame) {
    GameDirector& d = director("");
    frames(3);
    events->clear();
    // The handle does not keep the old root alive, so it can show at the end that the root was
    // really destroyed.
    const engine::Weak<SceneObject> old = d._scene.Get()->Object().Handle();

    // The live scene is paused inside the call itself. The first frame creates the next scene and
    // pauses it while the old one still counts as live, and the second frame destroys the old one
    // and resumes the new one.
    d.replaceScene("MainMenu");
    EXPECT_EQ(*events, Events{"GamePlay paused"});
    frames();
    EXPECT_EQ(*events, (Events{"GamePlay paused", "MainMenu created", "MainMenu paused"}));
    EXPECT_EQ(liveName(d), "GamePlay");
    frames();
    EXPECT_EQ(*events, (Events{"GamePlay paused", "MainMenu created", "MainMenu paused",
                               "GamePlay destroyed", "MainMenu resumed", "MainMenu in"}));
    EXPECT_EQ(liveName(d), "MainMenu");
    EXPECT_TRUE(old.Empty());
}

TEST_F(GameDirectorTest, UnknownSceneLeavesTheLiveOneAndLaterRequestsStillWork) {
    GameDirector& d = director("");
    frames(3);
    EXPECT_EQ(d.getSceneTemplate("Nowhere"), nullptr);
    // No template is found, so the live scene stays. The request that follows shows that the
    // failed one did not leave the director waiting on a transition.
    d.replaceScene("Nowhere");
    frames(3);
    EXPECT_EQ(liveName(d), "GamePlay");
    d.replaceScene("MainMenu");
    frames(3);
    EXPECT_EQ(liveName(d), "MainMenu");
    // The index is the position in mArrScenes, where MainMenu comes first.
    EXPECT_EQ(d.mCurrentLoadedSceneIndex, 0);
}

TEST_F(GameDirectorTest, FadeCoversTheSwapAndThenGoes) {
    GameDirector& d = director("");
    frames(3);
    // Pausing and resuming the game are passed on to the live scene, which adds the last two
    // events below.
    d.pauseTheGame();
    d.resumeTheGame();
    EXPECT_EQ(*events, (Events{"GamePlay created", "GamePlay paused", "GamePlay resumed",
                               "GamePlay in", "GamePlay paused", "GamePlay resumed"}));
    events->clear();

    d.replaceScene("MainMenu", GameDirector::SceneTransitionTypes::Fade, 1);
    // The cast checks the kind of transition, and the pointer is used only while the transition
    // still exists.
    auto* fade = dynamic_cast<SceneTransitionFade*>(d._currentSceneTransition.Get());
    ASSERT_NE(fade, nullptr);
    // A frame is 1/8 of a second, so three frames make 0.375 of the one second, short of the half
    // at which the cover is complete.
    frames(3);
    EXPECT_LT(fade->Cover(), 1);
    EXPECT_TRUE(std::find(events->begin(), events->end(), "MainMenu created") == events->end());
    frames(1);  // half the duration: covered, and the next scene is made under the cover
    EXPECT_EQ(fade->Cover(), 1);
    EXPECT_EQ(events->back(), "MainMenu paused");
    frames(1);
    EXPECT_EQ(liveName(d), "MainMenu");
    // Nine frames have now passed, 1.125 seconds in all, so the fade is over and has removed its
    // own object.
    frames(4);
    EXPECT_TRUE(d._currentSceneTransition.Empty());
    EXPECT_FALSE(d.isTransitionStarted);
    EXPECT_TRUE(scene().FindAll("SceneTransition", true).empty());
}

}  // namespace
}  // namespace framework::test
