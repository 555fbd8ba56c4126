/*
 * Registers a scene builder that lays out the camera, the fixed texts, the reload button and the
 * difficulty toggle, and hands the level pages to a ScreenManager as a second builder. Positions
 * are fractions of the viewport, while picture sizes are in reference pixels. Object names are
 * part of the wiring: LevelPagesScreen finds "Status" and "PageLabel" by name and reads the level
 * number out of a button's name.
 */
#include "framework/demo/FrameworkDemoScene.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"
#include "framework/GUIItemButton.h"
#include "framework/GUIItemText.h"
#include "framework/GUIToggleButton.h"
#include "framework/MenuItemEntryAnim.h"
#include "framework/ResizingViewport.h"
#include "framework/ScreenManager.h"
#include "framework/demo/LevelPagesScreen.h"
#include "framework/demo/NameCaption.h"

namespace framework::demo {

namespace {

using engine::Color;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

// Shared by the registration, the reload button and the paged screen's _SavePreviousPos, so all
// three change together.
constexpr char kSceneName[] = "FrameworkDemo";
// Sizes the colour and title arrays too. Raising it without adding entries leaves a null title,
// from which no std::string can be made.
constexpr int kPages = 3;
constexpr int kLevelsPerPage = 3;
constexpr Color kBackdrop = Color::Rgb(27, 58, 94);
constexpr Color kPageColours[kPages] = {Color::Rgb(67, 160, 71), Color::Rgb(30, 136, 229),
                                        Color::Rgb(244, 129, 32)};
constexpr const char* kWorlds[kPages] = {"World 1: Meadow", "World 2: Harbour", "World 3: Summit"};

// A text at an anchor (fractions of the viewport); its size is for a 768-pixel-high screen.
engine::GuiText& Text(Scene& scene, std::string name, Vec3 anchor, std::string text, int size,
                      SceneObject* parent = nullptr) {
    SceneObject& o = scene.CreateObject(std::move(name), parent);
    o.GetTransform().SetPosition(anchor);
    auto& shown = o.AddComponent<engine::GuiText>();
    shown.text = std::move(text);
    shown.fontSize = size;
    o.AddComponent<GUIItemText>();
    return shown;
}

// A plain picture centred on its anchor, `width` by `height` reference pixels.
engine::GuiTexture& Picture(SceneObject& o, float width, float height, Color colour) {
    auto& picture = o.AddComponent<engine::GuiTexture>();
    // The rectangle starts half its size before the anchor: 250 by 56 gives an offset of -125,
    // -28.
    picture.SetPixelRect({-width / 2, -height / 2, width, height});
    picture.SetColor(colour);
    return picture;
}

// Rises into place and fades in from transparent black to `colour`.
void RiseIn(SceneObject& item, Vec3 place, Color colour, float delay) {
    // Overrides the position set when the item was made: a place at y 0.62 starts at 0.56 and ends
    // at 0.62.
    item.GetTransform().SetPosition(place - Vec3{0, 0.06f, 0});
    auto& entry = item.AddComponent<MenuItemEntryAnim>();
    entry._EndPos = place;
    entry._textColor = colour;
    entry._InitialStartDelay = delay;
    entry._duration = 0.45f;
    entry._actionType = EaseActionType::EaseExponential;
    entry._easeType = EaseType::EaseOut;
    // The viewport already keeps the reference shape: the layout needs no further adapting.
    entry._alignCenterAccordingToScreen = false;
    entry._adjustSizeAccordingToScreen = false;
}

SceneObject& BuildLevelPages(Scene& scene) {
    SceneObject& root = scene.CreateObject("LevelPages");
    auto& pages = root.AddComponent<LevelPagesScreen>();
    pages._ScrollType = eScrollType::ScorllHorizontal;
    pages._Pages = kPages;
    pages._PageSize = {1, 1};    // a page is the viewport's width
    pages._InvertContol = true;  // the content follows the finger
    pages._SavePreviousPos = kSceneName;
    // A function rather than a finished object, so each call makes a fresh dot. The dot needs its
    // GuiTexture, because LevelPagesScreen recolours it through that component at every update.
    pages._PagingData = PagingData{._IndicatorTemplate = [](Scene& s) -> SceneObject& {
                                       SceneObject& dot = s.CreateObject("PageDot");
                                       Picture(dot, 14, 14, Color::White());
                                       return dot;
                                   },
                                   ._PositionDiff = {0.06f, 0, 0},
                                   ._BasePosition = {0.5f, 0.15f, 0}};
    // Page n lies one viewport width to the right of page n - 1.
    for (int page = 0; page < kPages; ++page) {
        // The page centres are at 0.5, 1.5 and 2.5, so just the first lies inside the viewport
        // before any scrolling.
        const float x = 0.5f + static_cast<float>(page);
        auto& world = Text(scene, "World" + std::to_string(page + 1), {x, 0.75f, 0}, kWorlds[page],
                           30, &root);
        // The world title starts its entry at 0.05, ahead of the first level row at 0.1.
        RiseIn(world.Object(), {x, 0.75f, 0}, Color::White(), 0.05f);
        for (int row = 0; row < kLevelsPerPage; ++row) {
            // Levels are numbered from 1 across all pages: page 2, row 1 gives 2 * 3 + 1 + 1 = 8.
            const std::string level = std::to_string(page * kLevelsPerPage + row + 1);
            // The three rows sit at y 0.62, 0.49 and 0.36, with start delays of 0.1, 0.16 and
            // 0.22.
            const Vec3 place{x, 0.62f - 0.13f * static_cast<float>(row), 0};
            const float delay = 0.1f + 0.06f * static_cast<float>(row);
            // The name must stay "Level" plus the number, since OnSelectedEvent cuts off the first
            // five characters to get the level.
            SceneObject& button = scene.CreateObject("Level" + level, &root);
            Picture(button, 250, 56, kPageColours[page]);
            button.AddComponent<GUIItemButton>();
            RiseIn(button, place, kPageColours[page], delay);
            // The caption is a sibling of the button, not its child, with an entry of its own that
            // ends in white instead of the page colour. Sharing the button's place and delay keeps
            // the two together as they rise.
            auto& caption =
                Text(scene, "Level" + level + "Caption", place, "Level " + level, 26, &root);
            RiseIn(caption.Object(), place, Color::White(), delay);
        }
    }
    return root;
}

void BuildFrameworkDemo(Scene& scene) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>().backgroundColor = kBackdrop;
    cameraObject.AddComponent<ResizingViewport>();

    Text(scene, "Title", {0.5f, 0.885f, 0}, "Choose a level", 36).bold = true;
    // Starts empty and is filled by LevelPagesScreen at its updates. Renaming it or "Status" would
    // stop their updates silently, as SetText passes over a missing object.
    Text(scene, "PageLabel", {0.5f, 0.825f, 0}, "", 22);
    Text(scene, "Status", {0.5f, 0.24f, 0}, "Drag sideways for more levels", 24);

    SceneObject& reload = scene.CreateObject("Reload");
    reload.GetTransform().SetPosition({0.88f, 0.955f, 0});
    Picture(reload, 104, 38, Color::Rgb(255, 255, 255, 60));
    auto& reloadCaption = reload.AddComponent<engine::GuiText>();
    reloadCaption.text = "Reload";
    reloadCaption.fontSize = 18;
    // The callback keeps a reference to the scene, so it must not be called after that scene is
    // gone.
    reload.AddComponent<GUIItemButton>()._CallBack = [&scene] {
        scene.GetRuntime().LoadScene(kSceneName);
    };

    SceneObject& toggle = scene.CreateObject("Difficulty");
    toggle.GetTransform().SetPosition({0.5f, 0.06f, 0});
    Picture(toggle, 220, 50, Color::Rgb(255, 255, 255, 60));
    toggle.AddComponent<engine::GuiText>().fontSize = 20;
    toggle.AddComponent<NameCaption>();
    auto& difficulty = toggle.AddComponent<GUIToggleButton>();
    difficulty._TextureForState = {"", "", ""};  // plain pictures, one a state
    // Runs parallel to the texture list above: a further difficulty needs an entry in both.
    difficulty._StateNames = {"Easy", "Normal", "Hard"};
    difficulty._playerPrefForStorage = "FrameworkDemoDifficulty";

    auto& screens = scene.CreateObject("Screens").AddComponent<ScreenManager>();
    // The builder is passed as a function, not called here; the root it returns is the screen's
    // top object.
    screens._GUIItmManagerArr = {{"LevelPages", BuildLevelPages}};
}

}  // namespace

void RegisterFrameworkDemoScene(engine::Runtime& runtime) {
    runtime.RegisterScene(kSceneName, BuildFrameworkDemo);
}

}  // namespace framework::demo
