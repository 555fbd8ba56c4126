// Stand-ins for booths not built yet, and the back key that leaves a screen.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "account/BackAndroid.h"
#include "account/BoothPlaceholderScene.h"
#include "engine/ui/Label.h"

namespace fairo {
namespace {

class BoothPlaceholderTest : public testing::HubFixture {};

TEST_F(BoothPlaceholderTest, AStandInReturnsToTheHubByItsBackControlAndTheBackKey) {
    Open("Daily Rewards");
    // The heading is the booth's own title, which differs from the scene name used to open it.
    EXPECT_EQ(runtime.CurrentScene().Find("Title")->GetComponent<engine::Label>()->text,
              "Lucky draw");
    Click("Back");
    EXPECT_EQ(SceneName(), "Home");

    Open("Scribble");
    PressBack();
    EXPECT_EQ(SceneName(), "Home");
}

TEST_F(BoothPlaceholderTest, ABoothWithItsOwnSceneKeepsIt) {
    runtime.RegisterScene("trivia", [](engine::Scene& scene) { scene.CreateObject("Quiz"); });
    // Runs after "trivia" has its scene and must leave that entry alone; replacing it would lose
    // "Quiz" and bring in a "Back" control.
    RegisterBoothPlaceholders(runtime);
    Open("trivia");
    EXPECT_NE(runtime.CurrentScene().Find("Quiz"), nullptr);
    EXPECT_EQ(runtime.CurrentScene().Find("Back"), nullptr);
}

TEST_F(BoothPlaceholderTest, BackKeyNamedQuitQuitsTheApp) {
    // "Quit" is a special value here: the key ends the app instead of opening a scene of that
    // name.
    runtime.CurrentScene().CreateObject("Screen").AddComponent<BackAndroid>().ParentLeveleName =
        "Quit";
    // A frame without the key shows that the name alone does not quit.
    runtime.Step(testing::kFrame);
    EXPECT_FALSE(runtime.QuitRequested());
    PressBack();
    EXPECT_TRUE(runtime.QuitRequested());
}

}  // namespace
}  // namespace fairo
