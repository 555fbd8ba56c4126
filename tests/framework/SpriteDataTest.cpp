// Sprites on the batched quads: their size at 32 pixels a unit, the idle loop and the return to
// it (or to the base frame), animations asked for early, and the naming helpers.
#include <string>
#include <vector>

#include "SpriteFixture.h"
#include "framework/SpriteData.h"
#include "framework/SpriteQuadHelper.h"

namespace framework::test {
namespace {

// Follows a sprite from creation through set-up to its animations. The helpers create an object
// with a SpriteData on it, a frame turns that into a quad in the shared manager, and the manager
// then plays the animations. Tests read the result back from the manager: the size, the name of
// the running animation, and the texture coordinates, which tell the frames apart because each has
// its own rectangle.
class SpriteDataTest : public SpriteFixture {
  protected:
    SpriteDataTest()
        : atlas(atlasOf({{"ball.png", "{{0,0},{64,32}}"},
                         {"walk1.png", "{{0,32},{16,16}}"},
                         {"walk2.png", "{{16,32},{16,16}}"},
                         {"walk3.png", "{{32,32},{16,16}}"},
                         {"rest1.png", "{{48,32},{16,16}}"},
                         {"rest2.png", "{{64,32},{16,16}}"}})) {}

    // The component can be fetched right away, but its quad is made at the end of the next frame.
    // Animations can be added in between.
    engine::SceneObject& sprite(const std::string& frameName) {
        return SpriteQuadHelper::createSceneObject(scene(), "Sprite", nullptr, {}, managerHandle(),
                                                   engine::WeakRef(atlas), frameName, 0);
    }
    // The name must be one of the atlas's frames, since an unknown one gives a null record, which
    // is used here unchecked.
    engine::UvRect uvOf(const std::string& frameName) {
        return manager->ToUv(atlas.getLoadedSpriteData(frameName)->pixelRect());
    }
    engine::UvRect shown(const SpriteData& data) { return manager->Uv(data._Sprite); }

    SpriteAtlasDataHandler& atlas;
};

// At 32 pixels a unit, 64 by 32 pixels make 2 by 1 units, and a scale of 2 gives 4 by 2. The scale
// is kept apart from the quad, so changing the sprite applies it again.
TEST_F(SpriteDataTest, AFrameOf64By32PixelsIsTwoByOneUnitsAndScalesWithIt) {
    SpriteData& data = *sprite("ball.png").GetComponent<SpriteData>();
    EXPECT_FALSE(data._Sprite);
    frame();  // sets itself up at the end of its first frame
    ASSERT_TRUE(manager->Has(data._Sprite));
    EXPECT_EQ(manager->Size(data._Sprite), (engine::Vec2{2, 1}));
    data.setScale({2, 2});
    EXPECT_EQ(manager->Size(data._Sprite), (engine::Vec2{4, 2}));
    // A new quad keeps the scale.
    data.changeSprite("ball.png");
    EXPECT_EQ(manager->Size(data._Sprite), (engine::Vec2{4, 2}));
}

// The two failures end differently. Without a manager or atlas the component stays uninitialized;
// with both but an unknown frame name it counts as initialized and simply has no quad. Each leaves
// its own log entry.
TEST_F(SpriteDataTest, WithoutManagerOrAtlasItStaysUnset) {
    auto& data = object("Lost").AddComponent<SpriteData>();
    data._SpriteFrameName = "ball.png";
    frame();
    EXPECT_FALSE(data.mbInitialized);
    EXPECT_TRUE(runtime.GetLog().Contains("Sprite manager or atlas not available"));
    SpriteData& missing = *sprite("nothing.png").GetComponent<SpriteData>();
    frame();
    EXPECT_TRUE(missing.mbInitialized);
    EXPECT_FALSE(missing._Sprite);
    EXPECT_TRUE(runtime.GetLog().Contains("Sprite frame named nothing.png unavailable"));
}

TEST_F(SpriteDataTest, TheIdleLoopsAndComesBackOneStepAfterAnotherAnimationEnds) {
    engine::SceneObject& o = sprite("ball.png");
    // The animation named "Ideal" is the one taken as idle. Its frames are rest1 and rest2 at 10 a
    // second, so a pass lasts 0.2 s and the 2 s below cover ten.
    SpriteQuadHelper::addAnimationTo(o, "rest", "Ideal", 2, 10, 0);  // loops despite the 0
    SpriteQuadHelper::addAnimationTo(o, "walk", "walk", 3, 60, 0);
    SpriteData& data = *o.GetComponent<SpriteData>();
    int ends = 0;
    data.animationCompleteCallBack = [&ends] {
        ++ends;
    };
    frame();
    EXPECT_EQ(data.mIdealAnimation, "Ideal");
    EXPECT_EQ(manager->Playing(data._Sprite), "Ideal");
    runtime.RunFor(2);  // ten passes of the idle: it never ends
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(manager->Playing(data._Sprite), "Ideal");

    // The first frame of the walk is shown during the call. At 60 frames a second each step moves
    // on by one image, so walk3 is reached after two steps.
    data.runAnimationWithAnimationName("walk");
    EXPECT_EQ(shown(data), uvOf("walk1.png"));
    frame();
    frame();
    EXPECT_EQ(shown(data), uvOf("walk3.png"));
    // The third step ends the walk: the callback runs and nothing is playing. The idle starts a
    // step later, so code in the callback still finds the sprite between animations.
    frame();  // the pass is over
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(manager->Playing(data._Sprite), "");
    frame();
    EXPECT_EQ(manager->Playing(data._Sprite), "Ideal");
    EXPECT_EQ(shown(data), uvOf("rest1.png"));
}

// With no idle to return to, the step after the end puts the sprite's own frame back. The walk
// images are 16 by 16 pixels, so the size is checked as well as the picture.
TEST_F(SpriteDataTest, WithoutAnIdleTheBaseFrameComesBackOneStepAfterTheEnd) {
    engine::SceneObject& o = sprite("ball.png");
    SpriteQuadHelper::addAnimationTo(o, "walk", "walk", 3, 60, 0);
    SpriteData& data = *o.GetComponent<SpriteData>();
    frame();
    data.runAnimationWithAnimationName("walk");
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(shown(data), uvOf("walk3.png"));
    frame();
    EXPECT_EQ(shown(data), uvOf("ball.png"));
    EXPECT_EQ(manager->Size(data._Sprite), (engine::Vec2{2, 1}));
}

TEST_F(SpriteDataTest, AnAnimationAskedForBeforeSetUpStartsWithTheQuad) {
    engine::SceneObject& o = sprite("ball.png");
    SpriteQuadHelper::addAnimationTo(o, "walk", "walk", 3, 30, -1);
    SpriteData& data = *o.GetComponent<SpriteData>();
    data.runAnimationWithAnimationName("walk");
    // Before the quad exists there is nothing to play on, so the name waits in mdefaultAnimation.
    // Set-up starts that animation and clears the field.
    EXPECT_EQ(data.mdefaultAnimation, "walk");
    frame();
    EXPECT_EQ(manager->Playing(data._Sprite), "walk");
    EXPECT_EQ(data.mdefaultAnimation, "");
}

TEST_F(SpriteDataTest, MissingFramesOfAnAnimationAreLoggedAndLeftOut) {
    engine::SceneObject& o = sprite("ball.png");
    o.GetComponent<SpriteData>()->_ArrAnimationdata.push_back(
        {._name = "odd",
         ._frameNames = {"walk1.png", "", "walk9.png"},
         ._fps = 60,
         ._loopCycles = -1});
    SpriteData& data = *o.GetComponent<SpriteData>();
    frame();
    data.runAnimationWithAnimationName("odd");
    // At 60 frames a second this step would show a second image if there were one. The empty name
    // and the one not in the atlas were both dropped, so walk1 stays.
    frame();
    EXPECT_EQ(shown(data), uvOf("walk1.png"));  // one frame only
    EXPECT_TRUE(
        runtime.GetLog().Contains("No name present for frame please add in animation frame array"));
    EXPECT_TRUE(runtime.GetLog().Contains("Sprite frame named walk9.png unavailable"));
}

// Names are made of the prefix, the number without padding and ".png". The given order is kept, so
// {7, 2} is not sorted, and firstFrames counts from 1.
TEST_F(SpriteDataTest, FrameNamesByNumbers) {
    struct Case {
        std::vector<int> frames;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {SpriteQuadHelper::firstFrames(3), {"walk1.png", "walk2.png", "walk3.png"}},
        {{10}, {"walk10.png"}},
        {{7, 2}, {"walk7.png", "walk2.png"}},
        {SpriteQuadHelper::firstFrames(0), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SpriteQuadHelper::frameNames("walk", c.frames), c.names);
}

TEST_F(SpriteDataTest, HelpersPlaceByTheParentAndRemoveTheQuadWithTheObject) {
    // The child's position is relative to its parent: (3, 4) plus (1, 1) gives (4, 5) in the
    // world.
    engine::SceneObject& parent = object("Parent", {3, 4, 0});
    engine::SceneObject& child = SpriteQuadHelper::createSceneObjectWithInit(
        scene(), "Child", &parent, {1, 1, 0}, managerHandle(), engine::WeakRef(atlas), "ball.png",
        2);
    EXPECT_EQ(child.GetTransform().Position(), (engine::Vec3{4, 5, 0}));
    // The variant with init sets the sprite up during creation, so the quad is there without
    // running a frame. It is copied out because the component must not be read once its object is
    // destroyed.
    const engine::SpriteQuad quad = child.GetComponent<SpriteData>()->_Sprite;
    EXPECT_EQ(manager->Layer(quad), 2);
    SpriteQuadHelper::destroyMyObject(child);
    // No frame runs in between, so the quad must already be gone when destroyMyObject returns.
    EXPECT_FALSE(manager->Has(quad));
}

}  // namespace
}  // namespace framework::test
