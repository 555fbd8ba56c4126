// Frame animations of one textured object: the timing of their steps, the order of the frames
// in a pass, the size following each frame, and the set-up at the starter's first step.
#include <string>
#include <vector>

#include "SpriteFixture.h"
#include "engine/ui/QuadRenderer.h"
#include "framework/AnimationFrameHandler.h"

namespace framework::test {
namespace {

// Plays a four-frame animation on one textured object and checks which frame shows at which step,
// how the object's scale follows, and what happens when an animation is replaced. The handler is
// filled in field by field before the first frame, because that frame sets it up and starts the
// animation. Afterwards the tests only step frames and read the material, the scale and the
// current animation.
class FrameAnimationTest : public SpriteFixture {
  protected:
    FrameAnimationTest()
        : atlas(atlasOf({{"base.png", "{{0,0},{16,16}}"},
                         {"f1.png", "{{16,0},{16,16}}"},
                         {"f2.png", "{{32,0},{32,16}}"},
                         {"f3.png", "{{64,0},{16,32}}"}})) {}

    AnimationFrameHandler& handler(int fps, int loops) {
        engine::SceneObject& o = object("Flag");
        auto& h = o.AddComponent<AnimationFrameHandler>();
        h.mSpriteManager = managerHandle();
        h._SpriteAtlasDataHandler = engine::WeakRef(atlas);
        h._SpriteFrameName = "base.png";
        h._ArrAnimationdata = {{._name = "Run",
                                ._frameNames = {"base.png", "f1.png", "f2.png", "f3.png"},
                                ._fps = fps,
                                ._loopCycles = loops}};
        return h;
    }
    // The frame the material shows, by name; "" when it is none of them.
    std::string shownFrame(AnimationFrameHandler& h) {
        // The name is recovered by comparing the material's offset and scale with each frame's,
        // which works because the four atlas rectangles all differ.
        const engine::Material& m = h.quad().GetMaterial();
        for (const char* name : {"base.png", "f1.png", "f2.png", "f3.png"})
            if (h.getUVCoordForFrame(name) == engine::UvRect{m.textureOffset, m.textureScale})
                return name;
        return "";
    }

    SpriteAtlasDataHandler& atlas;
};

TEST_F(FrameAnimationTest, ThirtyFpsOverFourFramesStepsEveryEighthFrameThroughOneTwoThreeZero) {
    AnimationFrameHandler& h = handler(30, 0);
    int completions = 0;
    h.animationCompleteCallBack = [&completions] {
        ++completions;
    };
    frame();  // the starter sets it up and starts the remembered "Run"
    ASSERT_TRUE(h.mbInitialized);
    FrameAnimation* run = h.mCurFrameAnimation.Get();
    ASSERT_NE(run, nullptr);
    // The timing fits a pass of fps sixtieths of a second: 30 / 60 = 0.5 s, shared by four frames,
    // is 0.125 s each. A larger value therefore plays slower.
    EXPECT_FLOAT_EQ(run->mfDurationPerFrame, 0.125f);
    EXPECT_EQ(h.quad().GetMaterial().texture, "sheet");
    EXPECT_EQ(shownFrame(h), "base.png");

    std::vector<std::string> steps;
    std::vector<int> stepFrames;
    // The limit of 40 leaves room beyond the expected 32 frames but still ends the loop if
    // completion never comes.
    for (int f = 1; f <= 40 && completions == 0; ++f) {
        const std::string before = shownFrame(h);
        frame();
        if (shownFrame(h) != before) {
            steps.push_back(shownFrame(h));
            stepFrames.push_back(f);
        }
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"f1.png", "f2.png", "f3.png", "base.png"}));
    // 0.125 s is 7.5 frames, so a step falls on the eighth. The excess is dropped each time;
    // carried over, it would give 8, 15, 23 and 30.
    EXPECT_EQ(stepFrames, (std::vector<int>{8, 16, 24, 32}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(run->meState, ActionState::ActionComplete);
}

TEST_F(FrameAnimationTest, TheObjectsSizeFollowsEachFrameAgainstTheFirst) {
    AnimationFrameHandler& h = handler(4, -1);  // a frame a step at 60 fps
    // Set before the first frame, so that the set-up finds this scale as the size belonging to the
    // first frame.
    h.GetTransform().SetLocalScale({2, 2, 1});
    frame();
    std::vector<engine::Vec3> scales;
    for (int i = 0; i < 4; ++i) {
        frame();
        scales.push_back(h.GetTransform().LocalScale());
    }
    // Against the 16 by 16 first frame at scale 2, the 32 by 16 frame doubles x to 4 and the 16 by
    // 32 frame doubles y to 4; the base frame brings back 2, 2.
    EXPECT_EQ(scales, (std::vector<engine::Vec3>{{2, 2, 1}, {4, 2, 1}, {2, 4, 1}, {2, 2, 1}}));
}

TEST_F(FrameAnimationTest, SetUpHappensOnceAndAnotherAnimationReplacesTheRunningOne) {
    AnimationFrameHandler& h = handler(30, -1);
    frame();
    h.Init();
    // The spelling has to match the logged text letter for letter.
    EXPECT_TRUE(runtime.GetLog().Contains("Initiailization more than once"));
    FrameAnimation* first = h.mCurFrameAnimation.Get();
    // Asking for the name already playing still stops the old animation and makes a new one.
    h.runAnimationNamed("Run");
    EXPECT_EQ(first->meState, ActionState::ActionNotRunning);
    EXPECT_NE(h.mCurFrameAnimation.Get(), first);
    h.runAnimationNamed("Jump");
    EXPECT_TRUE(runtime.GetLog().Contains("Animation doesnt exist"));
    frame();
    // The starter has done its work and must be gone from the object by now.
    EXPECT_EQ(h.Object().GetComponent<AnimationStartUpScr>(), nullptr);
}

}  // namespace
}  // namespace framework::test
