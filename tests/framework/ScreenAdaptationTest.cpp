// Screen adaptation: the reference size and its portrait switch, the letter-boxed viewport and
// its ratio, pictures and texts following the ratio, fades and notices that go by themselves.
#include <algorithm>

#include "ScreenFixture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"
#include "engine/ui/QuadRenderer.h"
#include "framework/AlphaLayerHandler.h"
#include "framework/CameraAspect.h"
#include "framework/Fadeinfadeout.h"
#include "framework/ResizeObject.h"
#include "framework/ResizingDefaultSizes.h"
#include "framework/ResizingGUIText.h"
#include "framework/ResizingGUITexture.h"
#include "framework/ResizingViewport.h"
#include "framework/SelfDeactive.h"

namespace framework::test {
namespace {

using engine::Rect;

// Sets a screen size, steps frames and checks what the screen components make of it. The viewport
// works from the reference size to one ratio and a letter-boxed camera rectangle, and pictures and
// texts then take that ratio, so their test adds the viewport first. Reference size and viewport
// are looked up per runtime. The fade, pulse and notice tests step frames to watch a component
// change over time.
class ScreenAdaptationTest : public ScreenFixture {
  protected:
    ResizingViewport& letterBoxed() {
        engine::Camera& camera = mainCamera();
        return camera.Object().AddComponent<ResizingViewport>();
    }
};

void ExpectNear(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-4) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-4) << what;
}

// The ratio is the smaller of width / reference width and height / reference height. For 2048 x
// 1536 these are 2.786 and 2.793, so the width decides: 550 x 2.786395 = 1532.5 of 1536 rows are
// used, 0.997732 of the height, and the rest is split into two bars of 0.001134. The screen is too
// wide where the height decides, as with 1920 x 1080.
TEST_F(ScreenAdaptationTest, ViewportKeepsTheReferenceShapeWithOneRatio) {
    struct Case {
        const char* name;
        int width, height;
        float referenceWidth, referenceHeight;
        bool tooWide;
        float ratio;
        Rect viewport;
    };
    const Case cases[] = {
        {"2048 x 1536: bars above and below",
         2048,
         1536,
         735,
         550,
         false,
         2.786395f,
         {0, 0.001134f, 1, 0.997732f}},
        {"1920 x 1080: bars left and right",
         1920,
         1080,
         735,
         550,
         true,
         1.963636f,
         {0.124148f, 0, 0.751705f, 1}},
        {"960 x 540 landscape", 960, 540, 735, 550, true, 0.981818f, {0.124148f, 0, 0.751705f, 1}},
        // Taller than wide: the reference turns to 550 x 735 before any ratio is taken.
        {"540 x 960 portrait", 540, 960, 550, 735, false, 0.981818f, {0, 0.124148f, 1, 0.751705f}},
    };
    for (const Case& c : cases) {
        // The reference size belongs to a runtime and turns for portrait, so a fresh runtime per
        // case keeps one case from affecting the next.
        engine::Runtime fresh({.dataDir = dir.Path() / c.name, .echoLog = false});
        fresh.GetScreen().SetSize(c.width, c.height);
        engine::SceneObject& cameraObject = fresh.CurrentScene().CreateObject("Main Camera");
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        auto& viewport = cameraObject.AddComponent<ResizingViewport>();
        fresh.Step(kFrame);

        const ResizingDefaultSizes& reference = ResizingDefaultSizes::Instance(fresh);
        EXPECT_EQ(reference.DefaultResolutionWidth, c.referenceWidth) << c.name;
        EXPECT_EQ(reference.DefaultResolutionHeight, c.referenceHeight) << c.name;
        EXPECT_EQ(viewport.isTooWide, c.tooWide) << c.name;
        EXPECT_NEAR(viewport.ratio, c.ratio, 1e-4) << c.name;
        ExpectNear(camera.viewport, c.viewport, c.name);
        EXPECT_EQ(ResizingViewport::Instance(fresh), &viewport) << c.name;
    }
}

TEST_F(ScreenAdaptationTest, ReferenceSizeKeepsItsObjectAcrossSceneLoads) {
    runtime.RegisterScene("Next", [](engine::Scene&) {});
    screen(1920, 1080);
    ResizingDefaultSizes& first = ResizingDefaultSizes::Instance(runtime);

    runtime.LoadScene("Next");
    frames(2);

    EXPECT_EQ(scene().Name(), "Next");
    EXPECT_EQ(&ResizingDefaultSizes::Instance(runtime), &first);
    // One object, not two: the load must neither destroy the reference size nor leave the new
    // scene to make another.
    EXPECT_EQ(scene().FindAll("ResizingDefaultSizes").size(), 1u);
}

TEST_F(ScreenAdaptationTest, ViewportFollowsTheScreenFrameByFrame) {
    screen(2048, 1536);
    ResizingViewport& viewport = letterBoxed();
    frames();
    // The size changes after the viewport has had frames to fit itself, so a fit made just at the
    // start would keep the old bars.
    screen(1920, 1080);
    frames();

    EXPECT_TRUE(viewport.isTooWide);
    ExpectNear(engine::Camera::Main(scene())->viewport, {0.124148f, 0, 0.751705f, 1}, "wide");
}

TEST_F(ScreenAdaptationTest, PicturesAndTextsFollowTheRatio) {
    screen(960, 540);
    letterBoxed();
    picture("badge", 64, 32);
    auto& sized = object("Sized").AddComponent<engine::GuiTexture>();
    sized.SetTexture("badge");
    // No width authored: the texture's width at the reference scale, 735 / 960 x 64 = 49.
    sized.SetPixelRect({10, 20, 0, 40});
    sized.Object().AddComponent<ResizingGUITexture>();
    auto& text = object("Caption").AddComponent<engine::GuiText>();
    text.pixelOffset = {100, 50};
    text.Object().AddComponent<ResizingGUIText>();

    // Two frames run, yet the expected values hold the ratio once, 10 x 0.981818 = 9.82, and not
    // its square: a further frame must not scale again.
    frames(2);

    const float ratio = ResizingViewport::Instance(runtime)->ratio;
    ExpectNear(sized.PixelRect(), {10 * ratio, 20 * ratio, 49 * ratio, 40 * ratio}, "picture");
    EXPECT_NEAR(text.pixelOffset.x, 100 * ratio, 1e-4);
    EXPECT_NEAR(text.pixelOffset.y, 50 * ratio, 1e-4);
}

TEST_F(ScreenAdaptationTest, QuadTakesThirtyTwoTexturePixelsAUnit) {
    picture("crate", 96, 64);
    engine::SceneObject& crate = object("Crate");
    crate.GetTransform().SetLocalScale({1, 1, 7});
    crate.AddComponent<engine::QuadRenderer>().GetMaterial().texture = "crate";
    auto& resize = crate.AddComponent<ResizeObject>();
    resize.isPortraitMode = true;

    frames(2);

    // 96 / 32 = 3 and 64 / 32 = 2, while the authored depth scale of 7 is left alone.
    EXPECT_EQ(crate.GetTransform().LocalScale(), (engine::Vec3{3, 2, 7}));
    EXPECT_EQ(resize._screenPixelSize, (engine::Vec2{768, 1024}));
    EXPECT_EQ(resize._cameraSize, 16);
    EXPECT_EQ(resize.CurrentDeviceMode, "Portrait");
    // Named once, not once a frame.
    EXPECT_EQ(
        std::count(runtime.GetLog().Captured().begin(), runtime.GetLog().Captured().end(), "Ipad"),
        1);
}

TEST_F(ScreenAdaptationTest, NewLayerFadeReplacesTheOneUnderWayAtOnce) {
    engine::SceneObject& layer = object("Layer");
    auto& quad = layer.AddComponent<engine::QuadRenderer>();
    auto& handler = layer.AddComponent<AlphaLayerHandler>();
    handler.fadeOutAlphaLayer(1);
    frames(10);
    const float halfway = quad.GetMaterial().color.a;
    // The asserts make sure the first fade is really under way; at either end the comparison below
    // would prove nothing.
    ASSERT_LT(halfway, 1);
    ASSERT_GT(halfway, 0);

    handler.fadeInAlphaLayer(0.2f, 0.9f);
    frames();
    // Only the new fade moved it this frame: upwards.
    EXPECT_GT(quad.GetMaterial().color.a, halfway);
    frames(20);
    EXPECT_FLOAT_EQ(quad.GetMaterial().color.a, 0.9f);
    // Two fades were started, but one fade object is left: the new one replaced the old instead of
    // running beside it.
    EXPECT_EQ(scene().FindAll("AlphaLayerFade", true).size(), 1u);
}

TEST_F(ScreenAdaptationTest, PulsingPictureBlinksBetweenZeroAndJustAboveHalf) {
    auto& blink = object("Blink").AddComponent<engine::GuiTexture>();
    blink.Object().AddComponent<Fadeinfadeout>();
    // The alpha moves by 0.7 a second. It turns after passing 0.5, so the peak may exceed it by up
    // to one frame's step, about 0.0117.
    const float step = 0.7f / 60;
    float lowest = 1;
    float highestAfterLow = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        runtime.Step(1.0f / 60);
        const float alpha = blink.GetColor().a;
        lowest = std::min(lowest, alpha);
        // Peaks count from the first zero on, so the starting alpha cannot pass for one.
        if (lowest == 0)
            highestAfterLow = std::max(highestAfterLow, alpha);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_GT(highestAfterLow, 0.5f);
    EXPECT_LE(highestAfterLow, 0.5f + step + 1e-5f);
}

// The half width is 10 x 1.6 / 2 = 8, although the 540 x 960 screen's own shape would give 2.8.
// World and screen points follow the forced view, so (8, 5) lands on the corner (540, 960).
TEST_F(ScreenAdaptationTest, GameCameraShowsASixteenByTenViewAndQuitsOnTheBackKey) {
    engine::Camera& camera = mainCamera();  // 540 x 960, a view 10 units high
    camera.Object().AddComponent<CameraAspect>();
    // Slowed first so that the return to 1 can be seen.
    runtime.GetClock().SetTimeScale(0.5f);
    frames();
    EXPECT_EQ(camera.HorizontalExtent(), 8);
    EXPECT_EQ(camera.WorldToScreenPoint({8, 5, 0}), (engine::Vec2{540, 960}));
    EXPECT_EQ(camera.ScreenToWorldPoint({0, 0}).x, -8);
    EXPECT_TRUE(runtime.GetScreen().NeverSleep());
    EXPECT_EQ(runtime.GetClock().TimeScale(), 1);
    EXPECT_FALSE(runtime.QuitRequested());
    runtime.GetInput().PressKey(engine::Key::Escape);
    frames();
    EXPECT_TRUE(runtime.QuitRequested());
}

TEST_F(ScreenAdaptationTest, NoticeHidesTwoSecondsAfterEachShowing) {
    engine::SceneObject& notice = object("Notice");
    notice.AddComponent<SelfDeactive>();
    frames(8);  // 1 s
    notice.SetActive(false);
    // One second of the first showing had passed. Were it still counted, the notice would hide
    // after 8 more frames; instead it stays through 15, or 1.875 s, and goes on the 16th, at 2 s.
    notice.SetActive(true);  // shown again: the wait starts over
    frames(15);
    EXPECT_TRUE(notice.ActiveSelf());
    frames(1);
    EXPECT_FALSE(notice.ActiveSelf());
}

}  // namespace
}  // namespace framework::test
