// Colour actions: a fixed step per frame whatever the frame rate, the three kinds of target.
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/ui/GuiTexture.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/RenderSettings.h"
#include "framework/CChangeColorGUITexture.h"
#include "framework/CChangeColorMat.h"
#include "framework/CScreenChangeColor.h"

namespace framework::test {
namespace {

using engine::Color;
using engine::SceneObject;

// Runs colour fades on a material, a picture and the ambient light, and checks their step count,
// halfway colour and exact end. A fade is given its target and duration, started with runAction()
// and then advanced by stepping the runtime. Its progress is counted in frames, 50 to a second of
// duration, so the frame rate changes how long it really takes. Other tests take the target away,
// before the start or in the middle.
constexpr Color kFrom{1, 1, 1, 1};
// Differs from the start in all four channels, by a different amount in each, so a swapped or
// skipped channel shows up.
constexpr Color kTo{0.2f, 0.4f, 0.6f, 0};

class ColorActionTest : public ActionFixture {};

TEST_F(ColorActionTest, HalfSecondFadeCompletesInItsTwentyFifthStepAtAnyFrameRate) {
    struct Case {
        int fps;
        float seconds;  // when it completes
    };
    // Half a second is 25 steps in every case, so the clock shows 25 / 60 = 0.417 s at 60 fps,
    // 0.833 s at 30 fps and the nominal 0.5 s only at 50 fps.
    for (const Case c : {Case{60, 25 / 60.0f}, Case{30, 25 / 30.0f}, Case{50, 0.5f}}) {
        SceneObject& quad = object("quad");
        auto& renderer = quad.AddComponent<engine::QuadRenderer>();
        renderer.GetMaterial().color = kFrom;
        CChangeColorMat& fade = quad.AddComponent<CChangeColorMat>();
        fade.actionWith(renderer.SharedMaterial(), kTo, 0.5f);
        fade.runAction();
        const double start = runtime.GetClock().Time();

        const int steps =
            framesUntil([&] { return fade.meState == ActionState::ActionComplete; }, 1.0f / c.fps);

        EXPECT_EQ(steps, 25) << c.fps << " fps";
        EXPECT_NEAR(runtime.GetClock().Time() - start, c.seconds, 1e-4) << c.fps << " fps";
        // Compared without tolerance: the last step must land on the end colour itself, not on a
        // sum of rounded steps.
        EXPECT_EQ(renderer.GetMaterial().color, kTo) << c.fps << " fps";
    }
}

TEST_F(ColorActionTest, EachKindWritesItsTargetAlongTheLine) {
    struct Case {
        std::string name;
        // Creation is deferred so that each fade is made and run to its end before the next one
        // exists.
        std::function<CColorAction&()> create;
        std::function<Color()> read;
    };
    SceneObject& quad = object("quad");
    auto& renderer = quad.AddComponent<engine::QuadRenderer>();
    auto& picture = quad.AddComponent<engine::GuiTexture>();
    auto& settings = runtime.GetService<engine::RenderSettings>();
    renderer.GetMaterial().color = kFrom;
    picture.SetColor(kFrom);
    settings.SetAmbientLight(kFrom);
    const std::vector<Case> cases = {
        {"material",
         [&]() -> CColorAction& {
             return CChangeColorMat::create(scene(), renderer.SharedMaterial(), kTo, 1);
         },
         [&] {
             return renderer.GetMaterial().color;
         }},
        {"picture",
         [&]() -> CColorAction& {
             return CChangeColorGUITexture::create(scene(), engine::WeakRef(picture), kTo, 1);
         },
         [&] {
             return picture.GetColor();
         }},
        {"ambient", [&]() -> CColorAction& { return CScreenChangeColor::create(scene(), kTo, 1); },
         [&] {
             return settings.AmbientLight();
         }},
    };
    for (const Case& c : cases) {
        CColorAction& fade = c.create();
        fade.runAction();
        // A one-second fade takes 50 steps, so 25 are half of it. Red is then 1 + (0.2 - 1) * 0.5
        // = 0.6, and alpha is 0.5.
        frames(25, 1.0f / 60);  // fraction 0.5
        const Color halfway = c.read();
        EXPECT_NEAR(halfway.r, 0.6f, 1e-5f) << c.name;
        EXPECT_NEAR(halfway.g, 0.7f, 1e-5f) << c.name;
        EXPECT_NEAR(halfway.b, 0.8f, 1e-5f) << c.name;
        EXPECT_NEAR(halfway.a, 0.5f, 1e-5f) << c.name;
        // The fade's own colour must equal what the target reads back, exactly.
        EXPECT_EQ(fade.mColor, halfway) << c.name;
        // Self-held: the action is gone with its holder once complete.
        int completions = 0;
        countCompletions(fade, completions);
        framesUntil([&] { return completions > 0; }, 1.0f / 60);
        // Read through the target, since the fade's reference may no longer be used here.
        EXPECT_EQ(c.read(), kTo) << c.name;
    }
    EXPECT_FALSE(loggedMissingTarget());
}

TEST_F(ColorActionTest, PictureDestroyedDuringTheFadeIsNoLongerWrittenAndTheFadeCompletes) {
    // The fade lives on a different object from the picture, so destroying the screen leaves the
    // action itself running.
    SceneObject& holder = object("holder");
    SceneObject& screen = object("screen");
    auto& picture = screen.AddComponent<engine::GuiTexture>();
    CChangeColorGUITexture& fade = holder.AddComponent<CChangeColorGUITexture>();
    fade.actionWith(engine::WeakRef(picture), kTo, 0.5f);
    fade.runAction();
    frames(5, 1.0f / 60);
    runtime.Destroy(screen);
    // Five of the 25 steps are done, so 30 more are enough to pass the end without a picture.
    frames(30, 1.0f / 60);
    EXPECT_EQ(fade.meState, ActionState::ActionComplete);
}

TEST_F(ColorActionTest, MissingMaterialOrPictureIsLoggedAndTheFadeDoesNotStart) {
    SceneObject& holder = object("holder");
    CChangeColorMat& material = holder.AddComponent<CChangeColorMat>();
    material.actionWith({}, kTo, 0.5f);
    material.runAction();
    EXPECT_TRUE(loggedMissingTarget());

    // Without clearing, the material's message would satisfy the second check as well.
    runtime.GetLog().ClearCaptured();
    CChangeColorGUITexture& picture = holder.AddComponent<CChangeColorGUITexture>();
    picture.actionWith({}, kTo, 0.5f);
    picture.runAction();
    EXPECT_TRUE(loggedMissingTarget());

    // Longer than the 25 steps a started fade would need, so one that had begun would show as
    // complete.
    frames(30, 1.0f / 60);
    EXPECT_EQ(material.meState, ActionState::ActionNotRunning);
    EXPECT_EQ(picture.meState, ActionState::ActionNotRunning);
}

}  // namespace
}  // namespace framework::test
