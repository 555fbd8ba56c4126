// Progress bars: the part of the fill frame each direction shows, and where; the limits of
// the percentage; hiding; the slot under the fill.
#include "SpriteFixture.h"
#include "framework/CProgressBar.h"

namespace framework::test {
namespace {

using Type = CProgressBar::ProgressType;

// Checks progress bars through the quads they make in the sprite manager: the texture pixels
// shown, the offset, size and layer. The tests set a percentage, anchor or visibility on a bar and
// then read the quad back through its handle. One unit is 32 pixels, so the 200 pixel fill frame
// is 6.25 units wide when full.
class ProgressBarTest : public SpriteFixture {
  protected:
    // A fill frame of 200 x 20 pixels whose top-left corner is at (10, 40).
    ProgressBarTest()
        : atlas(atlasOf({{"fill.png", "{{10,40},{200,20}}"}, {"slot.png", "{{0,70},{208,28}}"}})) {}

    CProgressBar& bar(Type type) {
        return CProgressBar::create(scene(), managerHandle(), engine::WeakRef(atlas), "fill.png", 4,
                                    type);
    }
    // Texture coordinates start at the bottom, pixel rows at the top, so y is flipped. A frame at
    // row 40 and 20 high has v origin 1 - 60 / 128, and the formula gives 40 again. Adding 0.5
    // rounds to the nearest pixel.
    engine::PixelRect shownPixels(engine::SpriteQuad q) {
        const engine::UvRect uv = manager->Uv(q);
        return {static_cast<int>(uv.origin.x * 256 + 0.5f),
                static_cast<int>((1 - uv.origin.y - uv.size.y) * 128 + 0.5f),
                static_cast<int>(uv.size.x * 256 + 0.5f), static_cast<int>(uv.size.y * 128 + 0.5f)};
    }

    SpriteAtlasDataHandler& atlas;
};

TEST_F(ProgressBarTest, TheFillAtAQuarterByDirection) {
    struct Case {
        Type type;
        engine::Vec2 anchor;
        engine::PixelRect pixels;  // left and top from the texture's top-left
        engine::Vec3 offset;
    };
    // At 25 percent 50 of 200 pixels remain. Anchored at the left end, the centre moves by half of
    // the missing 150 pixels, 75 x 0.03125 = 2.34375 units to the left; a centred anchor moves
    // nothing. Vertical anchors count from the top, so 1 is the lower end.
    const Case cases[] = {
        {Type::LeftToRight, {0, 0.5f}, {10, 40, 50, 20}, {-2.34375f, 0, 0}},
        {Type::RightToLeft, {1, 0.5f}, {160, 40, 50, 20}, {2.34375f, 0, 0}},
        {Type::BottomToTop, {0.5f, 1}, {10, 55, 200, 5}, {0, -0.234375f, 0}},
        {Type::TopToBottom, {0.5f, 0}, {10, 40, 200, 5}, {0, 0.234375f, 0}},
        {Type::LeftToRight, {0.5f, 0.5f}, {10, 40, 50, 20}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        CProgressBar& b = bar(c.type);
        b.setAnchorPoint(c.anchor.x, c.anchor.y);
        b.setPercentage(25);
        const engine::SpriteQuad fill = b._progressBarFill;
        EXPECT_EQ(shownPixels(fill), c.pixels) << static_cast<int>(c.type);
        EXPECT_EQ(manager->Offset(fill), c.offset) << static_cast<int>(c.type);
        EXPECT_EQ(manager->Size(fill),
                  (engine::Vec2{c.pixels.width * 0.03125f, c.pixels.height * 0.03125f}));
        // The fill lies one layer above the order 4 given to the bar.
        EXPECT_EQ(manager->Layer(fill), 5);
    }
}

TEST_F(ProgressBarTest, ALeftToRightQuarterStartsAtTheFramesLeftEnd) {
    CProgressBar& b = bar(Type::LeftToRight);
    b.setPercentage(25);
    const engine::SpriteQuad fill = b._progressBarFill;
    EXPECT_EQ(manager->Size(fill), (engine::Vec2{1.5625f, 0.625f}));
    EXPECT_FLOAT_EQ(manager->Offset(fill).x - manager->Size(fill).x / 2, -3.125f);
}

TEST_F(ProgressBarTest, PercentagesAreHeldWithinZeroAndAHundred) {
    CProgressBar& b = bar(Type::LeftToRight);
    b.setPercentage(150);
    EXPECT_EQ(b.getPercentage(), 100);
    EXPECT_EQ(manager->Size(b._progressBarFill).x, 6.25f);
    b.setPercentage(-5);
    EXPECT_EQ(b.getPercentage(), 0);
    EXPECT_EQ(manager->Size(b._progressBarFill).x, 0);
}

TEST_F(ProgressBarTest, AHiddenBarKeepsItsValueAndShowsItWhenShown) {
    CProgressBar& b = bar(Type::LeftToRight);
    b.setPercentage(10);
    b.setVisible(false);
    // Hiding removed the quad, so this value is just stored; showing the bar brings a quad back at
    // 60 percent of 200 pixels.
    b.setPercentage(60);
    EXPECT_FALSE(b._progressBarFill);
    EXPECT_EQ(manager->QuadCount(), 0u);
    b.setVisible(true);
    EXPECT_EQ(b.getPercentage(), 60);
    EXPECT_EQ(manager->Size(b._progressBarFill).x, 120 * 0.03125f);
}

TEST_F(ProgressBarTest, APlacedBarSetsItselfUpWithItsSlotUnderTheFill) {
    auto& b = object("Power").AddComponent<CProgressBar>();
    // The fields have to be set before the first frame, because the bar sets itself up in it.
    b.mSpriteManager = managerHandle();
    b._spriteAtlasDataHandler = engine::WeakRef(atlas);
    b._progressBarFillName = "fill.png";
    b._progressBarSlotName = "slot.png";
    b._zOrder = 1;
    b._percentage = 50;
    frame();
    ASSERT_TRUE(b._isInit);
    EXPECT_EQ(manager->Layer(b._progressBarSlot), 1);
    EXPECT_EQ(manager->Layer(b._progressBarFill), 2);
    EXPECT_EQ(manager->Size(b._progressBarSlot), (engine::Vec2{6.5f, 0.875f}));
    b.destroyProgressBar();
    EXPECT_EQ(manager->QuadCount(), 0u);
}

}  // namespace
}  // namespace framework::test
