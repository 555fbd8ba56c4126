// A screen drawn from Zad Or's own atlases through the headless renderer: spinning paper balls,
// menu buttons, digit labels and power bars, each atlas one batch. The picture is kept in the
// build folder (screenshots/atlas-sprites.png) to be looked at.
#include <filesystem>
#include <memory>
#include <string>

#include "SpriteFixture.h"
#include "engine/media/OffscreenCanvas.h"
#include "engine/media/SdlLibraries.h"
#include "framework/AuthoredText.h"
#include "framework/CLabelAtlas.h"
#include "framework/CProgressBar.h"
#include "framework/MenuButtonManager.h"
#include "framework/MenuToggleButton.h"
#include "framework/SpriteQuadHelper.h"

namespace framework::test {
namespace {

// Builds one scene in a second runtime that reads the real assets, lets it run for about half a
// second, draws it once and checks single pixels of the result. SDL is started once for the suite
// and outlives each test's runtimes. The atlas helper pairs a batch with its frame data, and the
// buttons, labels and bars are then made from that pair. The pixel checks rely on the camera and
// screen size set in the constructor, because pixelAt has the same scale built in.
struct Rgb {
    int r, g, b;
};

// The scale follows from the constructor's set-up: orthographicSize 12 makes the view 24 units
// high, and 768 / 24 = 32 pixels. World (-1.25, 2) thus reads column 512 - 40 = 472 and row 384 -
// 64 = 320. The point must lie on the screen, within 16 units of the centre sideways and 12 up or
// down, as the coordinates are not clamped.
Rgb pixelAt(const SDL_Surface& s, engine::Vec2 world) {
    // 32 pixels a unit, the origin at the centre; surface rows run from the top.
    const int x = static_cast<int>(512 + world.x * 32);
    const int y = static_cast<int>(384 - world.y * 32);
    // The pitch counts bytes, so the row is found through a byte pointer first; only then is it
    // indexed as 32-bit pixels, which requires a surface with four bytes a pixel.
    const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], s.format, &r, &g, &b);
    return {r, g, b};
}

class AtlasScreenTest : public SpriteFixture {
  protected:
    static void SetUpTestSuite() {
        sdl_ = std::make_unique<engine::SdlLibraries>(engine::VideoMode::Headless);
    }
    static void TearDownTestSuite() { sdl_.reset(); }

    // The base fixture's runtime is built before this member, so its data folder can be borrowed
    // here while the assets come from their own directory.
    AtlasScreenTest()
        : assets({.dataDir = runtime.DataDir(), .assetsDir = FAIRO_ASSETS_DIR, .echoLog = false}) {
        // Screen size and camera size belong together: changing either one moves the pixels that
        // pixelAt must read.
        assets.GetScreen().SetSize(1024, 768);
        engine::SceneObject& eye = assets.CurrentScene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.orthographicSize = 12;
        camera.backgroundColor = engine::Color::Rgb(118, 170, 104);
    }

    // An atlas and the batch drawing its texture.
    std::pair<engine::Weak<engine::SpriteQuadManager>, engine::Weak<SpriteAtlasDataHandler>> atlas(
        const std::string& name, int layer) {
        // Batch and frame data sit on one object, and callers get weak references to both, so the
        // scene stays the owner.
        engine::SceneObject& o = assets.CurrentScene().CreateObject(name);
        auto& batch = o.AddComponent<engine::SpriteQuadManager>(engine::SpriteQuadManagerDef{
            .texture = name, .textureSize = {}, .sortingOrder = layer});
        auto& frames = o.AddComponent<SpriteAtlasDataHandler>(
            readAuthoredText(assets, name, "plist").value_or(""));
        return {engine::WeakRef(batch), engine::WeakRef(frames)};
    }

    static inline std::unique_ptr<engine::SdlLibraries> sdl_;
    engine::Runtime assets;
};

TEST_F(AtlasScreenTest, SpritesLabelsAndBarsFromTheAtlases) {
    engine::Scene& s = assets.CurrentScene();
    const auto [buttons, buttonFrames] = atlas("zador/buttons", 0);
    const auto [hud, hudFrames] = atlas("zador/hud", 1);

    // A field of paper balls, each spinning from its own frame.
    for (int i = 0; i < 36; ++i) {
        // Twelve columns by three rows, with odd-numbered balls raised by 0.6. Ball 13 is in
        // column 1, row 1: x = -13.5 + 2.4 = -11.1 and y = -3.5 - 2.2 + 0.6 = -5.1.
        const engine::Vec3 at{-13.5f + (i % 12) * 2.4f, -3.5f - (i / 12) * 2.2f + (i % 2) * 0.6f,
                              0};
        engine::SceneObject& ball = SpriteQuadHelper::createSceneObject(
            s, "Paper", nullptr, at, buttons, buttonFrames, "paper1.png", 0);
        // The frame list is 1 to 4 rotated by the ball's index: ball 0 gets 1, 2, 3, 4 and ball 2
        // gets 3, 4, 1, 2.
        SpriteQuadHelper::addIdealAnimationTo(
            ball, "paper", {1 + i % 4, 1 + (i + 1) % 4, 1 + (i + 2) % 4, 1 + (i + 3) % 4}, 6);
    }
    MenuButtonManager& menu = MenuButtonManager::sharedManager(s);
    // Returns a pointer so that a caller can keep the button; only the one disabled later is kept.
    const auto button = [&](const char* image, const char* down, engine::Vec3 at) {
        MenuButton& b = menu.createMenuItem({.imageNormal = image,
                                             .imageSelected = down,
                                             .imageDisabled = "play_off.png",
                                             .imageMouseOver = "",
                                             .zOrder = 2,
                                             .spriteManager = buttons,
                                             .atlas = buttonFrames,
                                             .touchAreaSize = {},
                                             .enabled = true});
        b.setPosition(at);
        return &b;
    };
    button("play.png", "play_down.png", {-4, 6, 0});
    MenuButton* off = button("play.png", "play_down.png", {-1.5f, 6, 0});
    button("back.png", "back.png", {-13, 9.5f, 0});
    MenuToggleButton& sound =
        MenuToggleButton::createToggleButton(s,
                                             {.toggleImage1 = "sound_on.png",
                                              .toggleImage2 = "sound_off.png",
                                              .disabledImage1 = "sound_disabled.png",
                                              .disabledImage2 = "sound_disabled.png",
                                              .zOrder = 2,
                                              .spriteManager = buttons,
                                              .atlas = buttonFrames,
                                              .startToggleIndex = 1},
                                             {});
    sound.setPosition({13, 9.5f, 0});

    engine::SceneObject& icon = SpriteQuadHelper::createSceneObject(
        s, "PapersLeft", nullptr, {-3.4f, 9.5f, 0}, hud, hudFrames, "crumb1.png", 3);
    SpriteQuadHelper::addIdealAnimationTo(icon, "crumb", 4, 8);
    icon.GetComponent<SpriteData>()->setScale({2, 2});
    CLabelAtlas& score = CLabelAtlas::create(s, "12/40", hud, hudFrames, "digits.png", 3);
    score.setPosition({0, 9.5f, 0});
    score.setScale(1.5f);
    CLabelAtlas& digits = CLabelAtlas::create(s, "0123456789", hud, hudFrames, "digits.png", 3,
                                              CLabelAtlas::LabelTextAlignment::Left);
    digits.setPosition({2.5f, 6, 0});
    digits.setLabelColor(engine::Color::Rgb(255, 230, 120));
    CProgressBar& power = CProgressBar::create(s, hud, hudFrames, "bar_fill.png", 1);
    // The slot's name has to be in place before init(), which takes no arguments and so can only
    // learn it from the field.
    power._progressBarSlotName = "bar_slot.png";
    power.init();
    power.setPercentage(65);
    power.setPosition({0, 2, 0});
    CProgressBar& wind = CProgressBar::create(s, hud, hudFrames, "bar_fill.png", 1,
                                              CProgressBar::ProgressType::RightToLeft);
    wind._progressBarSlotName = "bar_slot.png";
    // This bar is built by createProgressBarEmpty() instead of init(), so both ways of setting up
    // a bar end up in the picture.
    wind.createProgressBarEmpty();
    wind.setAnchorPoint(1, 0.5f);
    wind.setPercentage(30);
    wind.setPosition({0, 0, 0});

    assets.RunFor(0.5f);
    // Disabled only after running enabled for half a second, so the picture shows a change of
    // state; the step that follows gives the scene a frame to take it up before drawing.
    off->setEnable(false);
    assets.Step(1.0f / 60);

    engine::OffscreenCanvas canvas(assets);
    canvas.Draw();
    const auto shots = std::filesystem::path(FAIRO_TEST_OUTPUT_DIR) / "screenshots";
    // Saved ahead of the checks, so the picture can be looked at even when one of them fails.
    canvas.Shot(shots / "atlas-sprites.png");
    const SDL_Surface& picture = canvas.Surface();

    // The power bar: amber up to 65 % of its 6.25 units from its left end, the slot after.
    const Rgb filled = pixelAt(picture, {-3.125f + 0.3f * 6.25f, 2});
    const Rgb empty = pixelAt(picture, {-3.125f + 0.9f * 6.25f, 2});
    EXPECT_GT(filled.r, 200);
    EXPECT_GT(filled.g, 140);
    EXPECT_LT(filled.b, 100);
    // The background's red is 118, so a value under 100 also shows that the slot is drawn there
    // and not left bare.
    EXPECT_LT(empty.r, 100);
    // The wind bar fills from its right end.
    EXPECT_GT(pixelAt(picture, {3.125f - 0.1f * 6.25f, 0}).r, 200);
    EXPECT_LT(pixelAt(picture, {-3.125f + 0.1f * 6.25f, 0}).r, 100);
    // The play button's green face, the disabled one's grey, the sound toggle's blue.
    const Rgb play = pixelAt(picture, {-4 - 0.6f, 6 + 0.6f});
    EXPECT_GT(play.g, play.r + 40);
    const Rgb grey = pixelAt(picture, {-1.5f - 0.6f, 6 + 0.6f});
    // Grey means red and green nearly equal; the bare background, 52 apart, would not pass.
    EXPECT_LT(std::abs(grey.r - grey.g), 12);
    const Rgb blue = pixelAt(picture, {13 - 0.6f, 9.5f + 0.6f});
    EXPECT_GT(blue.b, blue.r + 60);
}

}  // namespace
}  // namespace framework::test
