/*
 * Draws scenes into an offscreen surface and probes its pixels to check layout, colours, draw
 * order and clipping. A test builds objects with UI or world components, calls Draw on the canvas
 * and reads the picture with the y axis pointing up. Flat areas are compared exactly, while text
 * is judged by counting pixels near a colour. Tests that need their own pictures write PNG files
 * to the temporary folder and build a second runtime and canvas on it, because the fixture's
 * runtime uses the real assets.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "PixelProbe.h"
#include "engine/core/Runtime.h"
#include "engine/media/OffscreenCanvas.h"
#include "engine/media/SdlLibraries.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Camera3D.h"
#include "engine/ui/GuiPlacement.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/MeshRenderer3D.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteQuadManager.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

namespace {

using fairo::test::CountNear;
using fairo::test::PixelAt;
using fairo::test::Rgb;

// Holds one runtime and canvas per test, and one SDL set-up for the whole suite.
class RendererTest : public testing::Test {
  protected:
    // SDL is started once before the first test and shut down after the last, so it outlives every
    // runtime and canvas of the fixture.
    static void SetUpTestSuite() {
        sdl_ = std::make_unique<engine::SdlLibraries>(engine::VideoMode::Headless);
    }
    static void TearDownTestSuite() { sdl_.reset(); }

    RendererTest()
        : runtime_({.dataDir = dir_.Path(), .assetsDir = FAIRO_ASSETS_DIR, .echoLog = false}),
          canvas_(runtime_) {}

    // Places a widget by its centre, in pixels from the bottom-left corner of its parent or of the
    // screen: centre {60, 60} and size {100, 100} cover 10 to 110 on both axes.
    engine::SceneObject& Widget(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = runtime_.CurrentScene().CreateObject(name, parent);
        o.AddComponent<engine::UiRect>().Place({0, 0}, size, centre);
        return o;
    }

    // The widget's screen rectangle shrunk by `inset` pixels on every side.
    engine::Rect Inner(const engine::SceneObject& o, float inset) {
        // The inset comes off both sides, hence twice from the size: 440 x 70 shrunk by 8 leaves
        // 424 x 54.
        const engine::Rect r = engine::ScreenRectOf(o);
        return {r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset};
    }

    static inline std::unique_ptr<engine::SdlLibraries> sdl_;
    ::fairo::testing::TempDir dir_;
    // Declared after the folder and before the canvas, since each is built from the one before it.
    engine::Runtime runtime_;
    engine::OffscreenCanvas canvas_;
};

TEST_F(RendererTest, PanelsLandWhereTheirScreenRectanglesSay) {
    // Screen y grows upwards: a panel in the bottom-left corner is drawn at the picture's bottom.
    auto& panel = Widget("Panel", {60, 60}, {100, 100});
    panel.AddComponent<engine::Image>().color = engine::Color::Rgb(200, 30, 30);
    canvas_.Draw();
    const SDL_Surface& s = canvas_.Surface();
    // The pixel positions in these tests assume this default screen size.
    ASSERT_EQ(s.w, 540);
    ASSERT_EQ(s.h, 960);
    EXPECT_EQ(PixelAt(s, 60, 60), (Rgb{200, 30, 30}));
    // A picture drawn upside down would put the panel here, around y 900.
    EXPECT_NE(PixelAt(s, 60, 900), (Rgb{200, 30, 30}));
}

TEST_F(RendererTest, RichTextDrawsEachRunInItsColour) {
    // A white backdrop makes the text's own pixels countable.
    auto& back = Widget("Back", {270, 480}, {540, 960});
    back.AddComponent<engine::Image>().color = engine::Color::White();
    auto& red = Widget("Red", {270, 700}, {500, 80});
    red.AddComponent<engine::Label>().text = "plain <color=#FF0000>red words</color> plain";
    auto& none = Widget("Broken", {270, 300}, {500, 80});
    // Four hex digits where the tag above has six, so the tag does not parse.
    none.AddComponent<engine::Label>().text = "<color=#FF00>not a colour</color>";
    canvas_.Draw();
    const SDL_Surface& s = canvas_.Surface();
    // A lower bound and not an exact count, since the number of inked pixels depends on the font.
    EXPECT_GT(CountNear(s, engine::ScreenRectOf(red), {255, 0, 0}), 30);
    EXPECT_GT(CountNear(s, engine::ScreenRectOf(red), {0, 0, 0}), 30);
    // A tag that does not parse is shown as text, in the label's own colour.
    EXPECT_EQ(CountNear(s, engine::ScreenRectOf(none), {255, 0, 0}), 0);
    EXPECT_GT(CountNear(s, engine::ScreenRectOf(none), {0, 0, 0}), 30);
}

TEST_F(RendererTest, ButtonsLookPressedAndDisabled) {
    const engine::Color blue = engine::Color::Rgb(40, 90, 200);
    // All three buttons get the same colour and size, so any difference in the picture comes from
    // their state.
    auto makeButton = [&](const std::string& name, float y) -> engine::Button& {
        auto& o = Widget(name, {270, y}, {300, 80});
        o.AddComponent<engine::Image>().color = blue;
        return o.AddComponent<engine::Button>();
    };
    auto& normal = makeButton("Normal", 800);
    auto& pressed = makeButton("Pressed", 600);
    auto& disabled = makeButton("Disabled", 400);
    disabled.interactable = false;
    (void)normal;
    // The press lands on the centre of the middle button, and the step lets the UI take it in
    // before drawing.
    runtime_.GetInput().PressPointer({270, 600});
    runtime_.Step(1.0f / 60);
    ASSERT_TRUE(pressed.Pressed());

    canvas_.Draw();
    const SDL_Surface& s = canvas_.Surface();
    // The buttons start at x 120, so 140 is 20 pixels inside the left edge.
    const Rgb normalLook = PixelAt(s, 140, 800);
    const Rgb pressedLook = PixelAt(s, 140, 600);
    const Rgb disabledLook = PixelAt(s, 140, 400);
    EXPECT_EQ(normalLook, (Rgb{40, 90, 200}));
    // Pressing darkens the button. The disabled look is only required to differ from the other
    // two.
    EXPECT_LT(pressedLook.b, normalLook.b);
    EXPECT_NE(disabledLook, normalLook);
    EXPECT_NE(disabledLook, pressedLook);
}

TEST_F(RendererTest, FieldsShowPlaceholderMaskAndCaret) {
    auto& back = Widget("Back", {270, 480}, {540, 960});
    back.AddComponent<engine::Image>().color = engine::Color::White();
    // Left without text and without focus, so its placeholder shows.
    auto& emailObject = Widget("Email", {270, 700}, {440, 70});
    auto& email = emailObject.AddComponent<engine::TextField>();
    email.placeholder = "Email";
    auto& passwordObject = Widget("Password", {270, 500}, {440, 70});
    auto& password = passwordObject.AddComponent<engine::TextField>();
    password.contentType = engine::ContentType::Password;
    password.SetText("hunter2");
    // Focus belongs to the UI system, which is handed the field, so no pointer press is needed.
    runtime_.GetService<engine::UiSystem>().Focus(&password);

    canvas_.Draw();
    const SDL_Surface& s = canvas_.Surface();
    // The accent colour of focused fields, which also fills the slider's track in a later test.
    const Rgb focus{47, 111, 237};
    // Only the focused field has the focus outline and the caret.
    EXPECT_GT(CountNear(s, Inner(passwordObject, 8), focus, 20), 20);
    // The same inner area is measured in both fields, so the difference comes from focus alone.
    EXPECT_EQ(CountNear(s, Inner(emailObject, 8), focus, 20), 0);
    // Some ink for the placeholder and the mask.
    EXPECT_GT(CountNear(s, Inner(emailObject, 8), {138, 143, 152}, 30), 20);
    // Dark ink shows that something is drawn for the password. It does not tell mask characters
    // from letters.
    EXPECT_GT(CountNear(s, Inner(passwordObject, 8), {24, 26, 31}, 40), 20);
}

TEST_F(RendererTest, CamerasDrawQuadsWithTheirMaterialsAndPicturesGoOnTop) {
    // A picture of two pixels, red on the left and blue on the right.
    engine::SurfaceHandle picture(
        SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    // The format is ARGB with 8 bits each, so the leading FF makes the pixel opaque.
    static_cast<Uint32*>(picture->pixels)[0] = 0xFFFF0000;
    static_cast<Uint32*>(picture->pixels)[1] = 0xFF0000FF;
    const auto assets = dir_.Path() / "assets";
    std::filesystem::create_directories(assets / "test");
    ASSERT_EQ(IMG_SavePNG(picture.get(), (assets / "test" / "halves.png").c_str()), 0);
    // A runtime of its own, since the assets folder is fixed when the runtime is built. The
    // picture is saved there first.
    engine::Runtime runtime({.dataDir = dir_.Path(), .assetsDir = assets, .echoLog = false});
    engine::OffscreenCanvas canvas(runtime);
    engine::Scene& scene = runtime.CurrentScene();

    auto& cameraObject = scene.CreateObject("Main Camera");
    // The tag marks this as the main camera.
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color::Rgb(10, 60, 10);
    // The camera stands at x 100, as do the quads, so they appear in the middle of the picture.
    // Ignoring the camera's position would leave them far outside it.
    cameraObject.GetTransform().SetPosition({100, 0, 0});
    // Only the right half of the picture shows: offset and scale pick it.
    auto& quadObject = scene.CreateObject("Quad");
    quadObject.GetTransform().SetPosition({100, 2, 0});
    auto& quad = quadObject.AddComponent<engine::QuadRenderer>();
    quad.SetSize({2, 2});
    quad.GetMaterial().texture = "test/halves";
    // Starting at 0.5 and spanning 0.5 of the width picks the second of the two pixels, the blue
    // one.
    quad.GetMaterial().textureOffset = {0.5f, 0};
    quad.GetMaterial().textureScale = {0.5f, 1};
    // A plain quad below, tinted, drawn over a lower one.
    auto plain = [&](const char* name, engine::Color color, int order) {
        auto& o = scene.CreateObject(name);
        o.GetTransform().SetPosition({100, -2, 0});
        auto& q = o.AddComponent<engine::QuadRenderer>();
        q.SetSize({2, 2});
        q.GetMaterial().color = color;
        q.SetSortingOrder(order);
    };
    // Created before the lower quad, so the sorting order and not the order of creation must put
    // it on top.
    plain("Top", engine::Color::Rgb(250, 250, 0), 2);
    plain("Under", engine::Color::Rgb(0, 250, 250), 1);
    // Has a colour but no texture, and so draws as a plain rectangle.
    auto& gui = scene.CreateObject("Picture").AddComponent<engine::GuiTexture>();
    gui.SetPixelRect({0, 0, 50, 50});
    gui.SetColor(engine::Color::Rgb(200, 0, 200));

    // A name that climbs out of the assets folder loads nothing.
    auto& outside = scene.CreateObject("Outside").AddComponent<engine::GuiTexture>();
    outside.SetPixelRect({490, 0, 50, 50});
    // The path leads back to a picture that does exist, so the refusal comes from the name and not
    // from a missing file.
    outside.SetTexture("../assets/test/halves");
    // Switched on before drawing, because pictures are looked up while the canvas draws.
    runtime.GetLog().SetCapture(true);

    canvas.Draw();
    const SDL_Surface& s = canvas.Surface();
    // The middle of the refused picture's rectangle shows the camera's background.
    EXPECT_EQ(PixelAt(s, 515, 25), (Rgb{10, 60, 10}));
    EXPECT_TRUE(runtime.GetLog().Contains("Not a picture name"));
    // The camera shows 10 units of height over 960 pixels: 96 pixels a unit, centred.
    EXPECT_EQ(PixelAt(s, 270, 480 + 192), (Rgb{0, 0, 255}));
    // Two units below the centre, where both tinted quads lie: the one with order 2 is seen.
    EXPECT_EQ(PixelAt(s, 270, 480 - 192), (Rgb{250, 250, 0}));
    // The quads cover 1 to 3 units above and below the centre, which leaves the centre itself
    // bare.
    EXPECT_EQ(PixelAt(s, 270, 480), (Rgb{10, 60, 10}));
    EXPECT_EQ(PixelAt(s, 25, 25), (Rgb{200, 0, 200}));
}

TEST_F(RendererTest, ASpriteBatchDrawsItsQuadsByLayerAmongTheWorldsQuads) {
    // Four pixels: red, green, blue, white.
    engine::SurfaceHandle picture(
        SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    // One pixel for each colour, so a sprite's source rectangle can pick a colour by its x.
    const Uint32 colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (int i = 0; i < 4; ++i) static_cast<Uint32*>(picture->pixels)[i] = colours[i];
    const auto assets = dir_.Path() / "assets";
    std::filesystem::create_directories(assets / "test");
    ASSERT_EQ(IMG_SavePNG(picture.get(), (assets / "test" / "strip.png").c_str()), 0);
    engine::Runtime runtime({.dataDir = dir_.Path(), .assetsDir = assets, .echoLog = false});
    engine::OffscreenCanvas canvas(runtime);
    engine::Scene& scene = runtime.CurrentScene();
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>().backgroundColor = engine::Color::Rgb(10, 60, 10);

    // The texture size is given in pixels to match the strip, and the sorting order of 1 places
    // the whole batch among the other quads.
    auto& batch = scene.CreateObject("Batch").AddComponent<engine::SpriteQuadManager>(
        engine::SpriteQuadManagerDef{
            .texture = "test/strip", .textureSize = {4, 1}, .sortingOrder = 1});
    // Adds a one-unit sprite showing one pixel of the strip. The pixel is its x in the texture,
    // and the layer orders it against other sprites of this batch. The returned handle is what
    // later calls use to tint or hide it.
    auto quadAt = [&](engine::Vec3 at, int pixel, int layer) {
        auto& o = scene.CreateObject("Sprite");
        o.GetTransform().SetPosition(at);
        const engine::SpriteQuad q = batch.AddQuad(o, {pixel, 0, 1, 1});
        batch.SetSize(q, {1, 1});
        batch.SetLayer(q, layer);
        return q;
    };
    quadAt({-1, 0, 0}, 0, 0);     // red
    quadAt({-0.5f, 0, 0}, 1, 1);  // green, over the red's right half
    // Uses the white pixel, so the tint comes out as its own colour.
    const engine::SpriteQuad tinted = quadAt({1, 0, 0}, 3, 0);
    batch.SetColor(tinted, engine::Color::Rgb(255, 128, 0));
    // The blue sprite is added and then hidden, so the background must show at its place.
    batch.SetHidden(quadAt({0, 2, 0}, 2, 0), true);
    // A single quad sorted above the batch covers it.
    auto& over = scene.CreateObject("Over");
    // The same place as the blue sprite added below.
    over.GetTransform().SetPosition({1, -2, 0});
    auto& single = over.AddComponent<engine::QuadRenderer>();
    single.SetSortingOrder(2);
    single.GetMaterial().color = engine::Color::Rgb(200, 0, 200);
    // Layer 9 is higher than the single quad's order of 2, but layers count only within the batch,
    // whose own order is 1. The single quad must win.
    quadAt({1, -2, 0}, 2, 9);
    runtime.Step(1.0f / 60);

    canvas.Draw();
    const SDL_Surface& s = canvas.Surface();
    // 96 pixels a unit, the origin at the centre (270, 480).
    EXPECT_EQ(PixelAt(s, 270 - 130, 480), (Rgb{255, 0, 0}));
    // Red covers x 126 to 222 and green 174 to 270. At 210 both are present, and the higher layer
    // shows.
    EXPECT_EQ(PixelAt(s, 270 - 60, 480), (Rgb{0, 255, 0}));
    // Allows 2 steps a channel for rounding when the tint is applied.
    EXPECT_TRUE(Near(PixelAt(s, 270 + 96, 480), (Rgb{255, 128, 0}), 2));
    EXPECT_EQ(PixelAt(s, 270, 480 + 192), (Rgb{10, 60, 10}));
    EXPECT_EQ(PixelAt(s, 270 + 96, 480 - 192), (Rgb{200, 0, 200}));
}

TEST_F(RendererTest, ScreenSpacePicturesAndTextsSitInTheMainCamerasViewport) {
    // 540 x 960 with the camera's view letter-boxed to its middle half.
    engine::Scene& scene = runtime_.CurrentScene();
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color::Rgb(10, 60, 10);
    // Given as fractions of the screen: the view covers y 240 to 720 of 960.
    camera.viewport = {0, 0.25f, 1, 0.5f};
    // Anchored at the viewport's middle, inset by its own half size, scaled by the object.
    auto& pictureObject = scene.CreateObject("Picture");
    // The position is a fraction of the viewport, so this is 240 + 240 = 480 pixels up.
    pictureObject.GetTransform().SetPosition({0.5f, 0.5f, 0});
    // Doubling the width stretches the rectangle from -20..20 to -40..40 around the anchor, while
    // the height stays 40.
    pictureObject.GetTransform().SetLocalScale({2, 1, 1});
    auto& picture = pictureObject.AddComponent<engine::GuiTexture>();
    picture.SetPixelRect({-20, -20, 40, 40});
    picture.SetColor(engine::Color::Rgb(200, 0, 200));
    auto& textObject = scene.CreateObject("Caption");
    textObject.GetTransform().SetPosition({0.5f, 0.9f, 0});
    auto& text = textObject.AddComponent<engine::GuiText>();
    text.text = "Play";
    text.fontSize = 40;
    text.GetMaterial().color = engine::Color::Rgb(255, 255, 0);

    canvas_.Draw();
    const SDL_Surface& s = canvas_.Surface();
    EXPECT_EQ(PixelAt(s, 270, 480), (Rgb{200, 0, 200}));
    // The stretched picture ends 40 pixels from the centre, between this probe and the next.
    EXPECT_EQ(PixelAt(s, 270 + 38, 480), (Rgb{200, 0, 200}));
    EXPECT_EQ(PixelAt(s, 270 + 42, 480), (Rgb{10, 60, 10}));
    EXPECT_NE(PixelAt(s, 270, 100), (Rgb{10, 60, 10}));  // below the viewport: no camera
    // A picture reaching past the viewport is cut at its edge.
    auto& tall = scene.CreateObject("Tall").AddComponent<engine::GuiTexture>();
    // Starts at the viewport's bottom-left corner, y 240, and would reach 1140. It is cut at 720,
    // between the probes at 700 and 730.
    tall.SetPixelRect({0, 0, 20, 900});
    tall.SetColor(engine::Color::Rgb(0, 0, 250));
    // The surface reference taken after the first drawing is read again, so it has to stay valid
    // and show the new picture.
    canvas_.Draw();
    EXPECT_EQ(PixelAt(s, 10, 700), (Rgb{0, 0, 250}));
    EXPECT_NE(PixelAt(s, 10, 730), (Rgb{0, 0, 250}));
    // The text's line is centred on 0.9 of the viewport's height: 240 + 432 pixels up.
    EXPECT_GT(CountNear(s, {200, 652, 140, 40}, {255, 255, 0}), 50);
    EXPECT_EQ(engine::GuiScreenRect(picture), (engine::Rect{230, 460, 80, 40}));
    // Hit points are measured from the viewport's corner and not the screen's: the picture's
    // centre at screen y 480 is 480 - 240 = 240 here.
    EXPECT_TRUE(picture.HitTest({270, 240}, camera));
    EXPECT_FALSE(picture.HitTest({270, 480}, camera));
}

// An organiser's content folder brings its own pictures; one that does not load gives way to
// the built-in picture.
TEST_F(RendererTest, PicturesComeFromTheContentFolderWhenTheyLoad) {
    // Writes a one-pixel PNG, making its folder first. A failed assertion leaves only this lambda,
    // not the test.
    auto save = [](const std::filesystem::path& file, Uint32 argb) {
        std::filesystem::create_directories(file.parent_path());
        engine::SurfaceHandle picture(
            SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
        static_cast<Uint32*>(picture->pixels)[0] = argb;
        ASSERT_EQ(IMG_SavePNG(picture.get(), file.c_str()), 0);
    };
    const auto assets = dir_.Path() / "assets";
    const auto content = dir_.Path() / "content";
    // The built-in pictures are red and the replacement is green, so the colour on screen tells
    // which folder was used.
    save(assets / "test" / "replaced.png", 0xFFFF0000);
    save(assets / "test" / "broken.png", 0xFFFF0000);
    save(content / "test" / "replaced.png", 0xFF00FF00);
    // Has the right name but is no image, so it is found and then fails to load.
    std::ofstream(content / "test" / "broken.png") << "not a picture";
    engine::Runtime runtime(
        {.dataDir = dir_.Path(), .assetsDir = assets, .contentDir = content, .echoLog = false});
    runtime.GetLog().SetCapture(true);
    engine::OffscreenCanvas canvas(runtime);
    auto picture = [&](const char* name, float x) {
        auto& gui = runtime.CurrentScene().CreateObject(name).AddComponent<engine::GuiTexture>();
        gui.SetPixelRect({x, 0, 50, 50});
        gui.SetTexture(std::string("test/") + name);
    };
    picture("replaced", 0);
    picture("broken", 100);

    canvas.Draw();
    EXPECT_EQ(PixelAt(canvas.Surface(), 25, 25), (Rgb{0, 255, 0}));
    EXPECT_EQ(PixelAt(canvas.Surface(), 125, 25), (Rgb{255, 0, 0}));
    // Exactly one message: the broken picture is reported, while replacing a built-in one is not.
    ASSERT_EQ(runtime.GetLog().Captured().size(), 1u);
    EXPECT_TRUE(runtime.GetLog().Contains((content / "test" / "broken.png").string()));
}

TEST_F(RendererTest, ScrollViewsShowOnlyWhatLiesInside) {
    auto& back = Widget("Back", {270, 480}, {540, 960});
    back.AddComponent<engine::Image>().color = engine::Color::White();
    auto& viewObject = Widget("View", {270, 480}, {400, 200});
    auto& view = viewObject.AddComponent<engine::ScrollView>();
    auto& content = runtime_.CurrentScene().CreateObject("Content", &viewObject);
    auto& rect = content.AddComponent<engine::UiRect>();
    // Anchored along the view's top edge over its full width. With the lower offset at -600 the
    // content hangs 600 pixels down from there, from y 580 to -20, while the view ends at 380.
    rect.Stretch({0, 1}, {1, 1});
    rect.offsetMin.y = -600;
    // The view holds a handle to its content, not a reference. Being a child object is not what
    // this line sets up.
    view.content = content.Handle();
    auto& row = runtime_.CurrentScene().CreateObject("Row", &content);
    row.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1});
    row.AddComponent<engine::Image>().color = engine::Color::Rgb(200, 30, 30);
    auto& volume = Widget("Volume", {270, 150}, {400, 40});
    // Half of a track that runs from x 70 to 470, so the fill ends near 270, between the two
    // probes.
    volume.AddComponent<engine::Slider>().SetValue(0.5f);

    canvas_.Draw();
    const SDL_Surface& s = canvas_.Surface();
    EXPECT_EQ(PixelAt(s, 270, 480), (Rgb{200, 30, 30}));
    // The content runs on below the view, unseen.
    EXPECT_EQ(PixelAt(s, 270, 300), (Rgb{255, 255, 255}));
    // The slider's track is filled up to its value and not beyond.
    EXPECT_EQ(PixelAt(s, 150, 150), (Rgb{47, 111, 237}));
    EXPECT_EQ(PixelAt(s, 400, 150), (Rgb{184, 189, 198}));
}

TEST_F(RendererTest, ScreenshotsFollowTheScreenSizeAndSaveAsPng) {
    Widget("Panel", {100, 100}, {100, 100}).AddComponent<engine::Image>();
    // Changed after the canvas was built, so the canvas must take up the new size when it draws.
    runtime_.GetScreen().SetSize(960, 540);
    // The shots folder does not exist yet, and nothing here creates it before the shot is taken.
    const auto file = dir_.Path() / "shots" / "landscape.png";
    canvas_.Shot(file);
    engine::SurfaceHandle loaded(IMG_Load(file.c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    EXPECT_EQ(loaded->w, 960);
    EXPECT_EQ(loaded->h, 540);
}

TEST_F(RendererTest, APerspectiveCameraDrawsItsMeshesOverItsBackground) {
    // A wall ahead fills the middle of the view; a floor reaching behind the camera fills the
    // bottom without spilling above the horizon.
    auto& scene = runtime_.CurrentScene();
    auto& eye = scene.CreateObject("Eye");
    // The eye is one unit above the floor and level with the wall, which stands 5 units ahead.
    eye.GetTransform().SetPosition({0, 1, 0});
    auto& camera = eye.AddComponent<engine::Camera3D>();
    camera.backgroundColor = engine::Color::Rgb(0, 0, 255);
    auto& wall = scene.CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 1, 5});
    wall.AddComponent<engine::MeshRenderer3D>().mesh =
        engine::Mesh3D::Quad({1, 1}, {}, engine::Color::Rgb(255, 0, 0));
    auto& floor = scene.CreateObject("Floor");
    auto& floorMesh = floor.AddComponent<engine::MeshRenderer3D>();
    // Layer 0 is set explicitly here, while the wall keeps its default layer and must show in
    // front.
    floorMesh.layer = 0;
    // The floor runs from z -5, behind the eye, to z 50. Corners behind the camera cannot simply
    // be projected, as they would land on the wrong side of the horizon.
    floorMesh.mesh.faces.push_back(
        {.corners = {engine::Vec3{-50, 0, -5}, {50, 0, -5}, {50, 0, 50}, {-50, 0, 50}},
         .tint = engine::Color::Rgb(0, 255, 0)});
    canvas_.Draw();
    const SDL_Surface& s = canvas_.Surface();
    EXPECT_EQ(PixelAt(s, 270, 480), (Rgb{255, 0, 0}));
    // Well above the wall, where nothing covers the background.
    EXPECT_EQ(PixelAt(s, 270, 900), (Rgb{0, 0, 255}));
    EXPECT_EQ(PixelAt(s, 10, 10), (Rgb{0, 255, 0}));
    // Just above the horizon at y 480 and to the left of the wall. A floor spilling upwards would
    // turn this pixel green.
    EXPECT_EQ(PixelAt(s, 10, 500), (Rgb{0, 0, 255}));
}

}  // namespace
