/*
 * Registers two engine scenes, the splash and the game, and describes the game's objects in code.
 * The game scene holds a camera, the sounds, the service hooks and a director, which is given
 * builder functions for loading, menu and play. The play and menu builders hand further builders
 * to their screen managers, each paired with a screen name. Screen positions are fractions of the
 * view, while sizes are pixels laid out for 540 by 960. The builders also fill the weak references
 * through which the components reach each other.
 */
#include "zador/ZadorScenes.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Camera3D.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"
#include "framework/GUIItemButton.h"
#include "framework/GUIItemText.h"
#include "framework/GUIItemsManager.h"
#include "framework/GameDirector.h"
#include "framework/ScreenManager.h"
#include "zador/AccelerometerPanning.h"
#include "zador/GamePlayScene.h"
#include "zador/HudLayerItemsManager.h"
#include "zador/HudScreenManager.h"
#include "zador/LoadingScene.h"
#include "zador/LoadingScreen.h"
#include "zador/MainMenuItemsManager.h"
#include "zador/MainMenuItemsManagerScroll.h"
#include "zador/MainMenuScene.h"
#include "zador/ModesPopUpItemManager.h"
#include "zador/PopUpScreenManager.h"
#include "zador/SettingsPopUpItemManager.h"
#include "zador/SoundManager.h"
#include "zador/WindArrow.h"
#include "zador/WindManager.h"
#include "zador/ZadOrSplash.h"
#include "zador/ZadorContent.h"
#include "zador/ZadorServiceHooks.h"

namespace fairo {

namespace {

using engine::Color;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

constexpr Color kInk = Color::White();
constexpr Color kPanel = Color::Rgb(24, 44, 38, 235);
constexpr Color kButton = Color::Rgb(46, 160, 92);
constexpr Color kQuietButton = Color::Rgb(255, 255, 255, 70);
constexpr Color kBackdrop = Color::Rgb(28, 74, 58);
constexpr const char* kPlaceNames[ZadorContent::kPlaces] = {"Cafe", "Class", "Office", "Park"};

// BuildSounds picks from this list by index and RegisterZadorScenes registers every entry, so a
// clip put in anywhere but at the end shifts the indices used there.
const char* const kClips[] = {"zador/music_menu",   "zador/music_cafe", "zador/music_class",
                              "zador/music_office", "zador/music_park", "zador/applause",
                              "zador/correct",      "zador/paper",      "zador/popup",
                              "zador/click",        "zador/wrong"};

// A screen-space text at an anchor (fractions of the view); its size in pixels.
engine::GuiText& Text(Scene& scene, std::string name, Vec3 anchor, std::string text, int size,
                      SceneObject* parent, bool bold = false) {
    SceneObject& o = scene.CreateObject(std::move(name), parent);
    o.GetTransform().SetPosition(anchor);
    auto& shown = o.AddComponent<engine::GuiText>();
    shown.text = std::move(text);
    shown.fontSize = size;
    shown.bold = bold;
    shown.GetMaterial().color = kInk;
    o.AddComponent<framework::GUIItemText>();
    return shown;
}

// A picture centred on its anchor, `width` by `height` pixels.
engine::GuiTexture& Picture(Scene& scene, std::string name, Vec3 anchor, float width, float height,
                            Color colour, std::string texture, SceneObject* parent) {
    SceneObject& o = scene.CreateObject(std::move(name), parent);
    o.GetTransform().SetPosition(anchor);
    auto& picture = o.AddComponent<engine::GuiTexture>();
    // The rectangle is measured from the anchor, so half the size is taken off to centre it: 90 by
    // 48 gives {-45, -24, 90, 48}.
    picture.SetPixelRect({-width / 2, -height / 2, width, height});
    picture.SetColor(colour);
    picture.SetTexture(std::move(texture));
    return picture;
}

// A button of a framework screen with its caption on it.
framework::GUIItemButton& Button(Scene& scene, std::string name, Vec3 anchor, float width,
                                 float height, std::string caption, SceneObject* parent,
                                 Color colour = kButton, std::string texture = {}) {
    auto& picture = Picture(scene, name, anchor, width, height, colour, std::move(texture), parent);
    // The caption goes on the picture's own object, so the two share one position and one active
    // state. Without a caption no text component is made.
    if (!caption.empty()) {
        auto& text = picture.Object().AddComponent<engine::GuiText>();
        text.text = std::move(caption);
        text.fontSize = 22;
        text.bold = true;
        text.GetMaterial().color = kInk;
    }
    // The direct parent alone is asked for its screen. The buttons on the quit and back panels,
    // whose parent is a bare picture, therefore get no screen here.
    auto& button = picture.Object().AddComponent<framework::GUIItemButton>();
    // The screen's items keep their authored pixel sizes (the screens are laid out for the
    // portrait screen itself), so they are told their screen here rather than by the viewport
    // service.
    if (parent)
        if (auto* screen = parent->GetComponent<framework::GUIItemsManager>())
            button._guiItemsManager = engine::WeakRef(*screen);
    return button;
}

// A panel shown over the play, hidden until the HUD shows it.
SceneObject& Panel(Scene& scene, const char* name, SceneObject& parent, float height) {
    auto& panel = Picture(scene, name, {0.5f, 0.5f, 0}, 460, height, kPanel, {}, &parent);
    panel.Object().SetActive(false);
    return panel.Object();
}

engine::Weak<engine::GuiText> WeakText(engine::GuiText& text) {
    return engine::WeakRef(text);
}

// Builds the play's HUD and stores a weak reference to each part the manager works with. The
// manager component must be on the root before the first button is made, because Button asks the
// parent for it; the same order holds in the other screen builders.
SceneObject& BuildHud(Scene& scene) {
    SceneObject& root = scene.CreateObject("HudLayerItemsManager");
    auto& hud = root.AddComponent<HudLayerItemsManager>();
    Button(scene, "BackButton", {0.1f, 0.955f, 0}, 90, 48, "Menu", &root, kQuietButton);
    Text(scene, "ScoreCaption", {0.5f, 0.978f, 0}, "SCORE", 15, &root);
    hud.mScoreText = WeakText(Text(scene, "mScoreText", {0.5f, 0.946f, 0}, "0", 34, &root, true));
    Text(scene, "BestCaption", {0.87f, 0.978f, 0}, "BEST", 15, &root);
    hud.mBestText = WeakText(Text(scene, "mBestText", {0.87f, 0.946f, 0}, "0", 28, &root, true));
    // Life pictures run from left to right, 0.075 of the width apart: k = 0 sits at 0.07 and k = 1
    // at 0.145. The array must have room for kLives entries.
    for (int k = 0; k < HudLayerItemsManager::kLives; ++k)
        hud.life[static_cast<std::size_t>(k)] = engine::WeakRef(
            Picture(scene, "life" + std::to_string(k), {0.07f + 0.075f * k, 0.895f, 0}, 32, 30,
                    Color::White(), "zador/life", &root)
                .Object());
    hud.infoText = WeakText(Text(scene, "infoText", {0.5f, 0.835f, 0}, "", 15, &root));
    hud.objectNameText =
        WeakText(Text(scene, "objectNameText", {0.5f, 0.3f, 0}, "", 28, &root, true));
    // good and bad lie on the same spot with the same size, so showing both would draw one over
    // the other. Neither is hidden here.
    hud.good = engine::WeakRef(
        Picture(scene, "good", {0.5f, 0.62f, 0}, 110, 110, Color::White(), "zador/good", &root)
            .Object());
    hud.bad = engine::WeakRef(
        Picture(scene, "bad", {0.5f, 0.62f, 0}, 110, 110, Color::White(), "zador/bad", &root)
            .Object());

    SceneObject& quit = Panel(scene, "QuitPanel", root, 380);
    hud.QuitPanel = engine::WeakRef(quit);
    Text(scene, "GameOverTitle", {0.5f, 0.6f, 0}, "GAME OVER", 40, &quit, true);
    hud.CurrentScore = WeakText(Text(scene, "CurrentScore", {0.5f, 0.54f, 0}, "", 26, &quit));
    hud.HighScoreText = WeakText(Text(scene, "HighScoreText", {0.5f, 0.5f, 0}, "", 22, &quit));
    // next and exit are handed to the HUD as objects and get no callback here, unlike the two
    // buttons of the back panel.
    hud.next =
        engine::WeakRef(Button(scene, "next", {0.3f, 0.43f, 0}, 170, 60, "Retry", &quit).Object());
    hud.exit = engine::WeakRef(
        Button(scene, "exit", {0.7f, 0.43f, 0}, 170, 60, "Quit", &quit, Color::Rgb(200, 80, 60))
            .Object());

    SceneObject& back = Panel(scene, "BackPanel", root, 300);
    hud.BackPanel = engine::WeakRef(back);
    Text(scene, "BackQuestion", {0.5f, 0.56f, 0}, "Leave this play?", 30, &back, true);
    // Both callbacks hold the HUD by reference, so they must not run once the HUD is gone. The
    // buttons hang in the HUD's own tree.
    Button(scene, "enableQuit", {0.3f, 0.46f, 0}, 170, 60, "Leave", &back, Color::Rgb(200, 80, 60))
        ._CallBack = [&hud] {
        hud.enableQuit();
    };
    Button(scene, "disableQuit", {0.7f, 0.46f, 0}, 170, 60, "Stay", &back)._CallBack = [&hud] {
        hud.disableQuit();
    };
    return root;
}

// Gives the play its templates and facts, then adds what it works with: the eye, the throw zone,
// the wind and the HUD's screen manager. No place or item is built yet; the play holds functions
// that build one when called.
SceneObject& BuildGamePlay(Scene& scene) {
    SceneObject& root = scene.CreateObject("GamePlay");
    auto& play = root.AddComponent<GamePlayScene>();
    // The place is captured by value, since the loop variable is gone by the time a template runs.
    // A template's index in the list equals its place number.
    for (int place = 0; place < ZadorContent::kPlaces; ++place)
        play.mEnvironmentTemplates.push_back(
            [place](Scene& s) -> SceneObject& { return ZadorContent::BuildPlace(s, place); });
    play.mPaperBallTemplates = ZadorContent::WasteItems();
    play.paper = ZadorContent::PaperFacts();
    play.metal = ZadorContent::MetalFacts();
    play.waste = ZadorContent::GeneralWasteFacts();
    play.plastic = ZadorContent::PlasticFacts();

    SceneObject& eye = scene.CreateObject("Eye", &root);
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition(ZadorContent::kEye);
    // From 1.6 up and 4 back, a 15° tilt brings the middle of the view to the floor at z = -4 +
    // 1.6 / tan 15° ≈ 2, just short of the bins' fronts at 2.1.
    eye.GetTransform().SetEulerAngles({ZadorContent::kEyeTilt, 0, 0});
    auto& camera = eye.AddComponent<engine::Camera3D>();
    camera.fieldOfView = ZadorContent::kEyeFieldOfView;
    camera.backgroundColor = kBackdrop;

    // Where a flick starts: the lower right of the view, around the waiting item.
    auto& zone = Picture(scene, "ThrowZone", {0.7f, 0.1f, 0}, 0, 0, Color::Rgb(255, 255, 255, 40),
                         {}, &root);
    const engine::Rect pixels{0, 0, 540, 960};
    // Replaces the empty rectangle given above. The zone is 324 by 192 pixels, and the offsets
    // -162 and -96 centre it on its anchor, so it covers 0.4 to 1 of the width and 0 to 0.2 of the
    // height.
    zone.SetPixelRect(
        {-0.3f * pixels.width, -0.1f * pixels.height, 0.6f * pixels.width, 0.2f * pixels.height});
    Text(scene, "ThrowHint", {0.7f, 0.03f, 0}, "flick up from here", 16, &root);

    SceneObject& windObject = scene.CreateObject("WindManager", &root);
    auto& wind = windObject.AddComponent<WindManager>();
    // Must be set here as well as on the text below, because WindManager overwrites the text's
    // size on start with one scaled from this value.
    wind.mAuthoredFontSize = 20;
    wind.mCurrentSpeedText =
        WeakText(Text(scene, "WindText", {0.8f, 0.895f, 0}, "Wind: 0", 20, &windObject, true));
    auto& arrow = Picture(scene, "WindArrow", {0.56f, 0.895f, 0}, 56, 28, Color::White(),
                          "zador/arrow_left", &windObject);
    // WindManager turns the arrow object, and this component on the same object reads the turn
    // back and picks the picture. Without it the arrow would keep its first picture.
    auto& facing = arrow.Object().AddComponent<WindArrow>();
    facing._towardsMinusX = "zador/arrow_left";
    facing._towardsPlusX = "zador/arrow_right";
    wind.mArrowPointer = engine::WeakRef(arrow.Object());
    play.mWindManager = engine::WeakRef(wind);

    auto& screens = scene.CreateObject("HudScreens", &root).AddComponent<HudScreenManager>();
    screens._GUIItmManagerArr = {{"HudLayerItemsManager", BuildHud}};
    return root;
}

SceneObject& BuildMenuScreen(Scene& scene) {
    SceneObject& root = scene.CreateObject("MainMenuItemsManager");
    auto& menu = root.AddComponent<MainMenuItemsManager>();
    menu.isOptOutReq = true;
    // The place's picture, and over it the dim veil that lifts when the page changes.
    Picture(scene, "BgImage", {0.5f, 0.5f, 0}, 540, 960, Color::White(), "zador/menu_cafe", &root);
    menu._BGBack = engine::WeakRef(
        Picture(scene, "BgBack", {0.5f, 0.5f, 0}, 540, 960, Color::Clear(), {}, &root));
    // The title sways a little as the device tilts.
    SceneObject& sway = scene.CreateObject("TitleSway", &root);
    // The title hangs under an object of its own, so the panning moves the title and leaves the
    // background and the buttons still.
    auto& panning = sway.AddComponent<AccelerometerPanning>();
    panning.mIsAllowPanningfromCurrentDeviceAngle = true;
    panning.mMovementAllowedInDirectionX = 0.03f;
    panning.mMovementAllowedInDirectionY = 0.015f;
    panning.mMovementSpeed = 0.1f;
    menu._BGFront = engine::WeakRef(
        Picture(scene, "BgFront", {0.5f, 0.86f, 0}, 420, 170, Color::White(), "zador/logo", &sway));
    // Set before the buttons are made, because _MusicOn and _SoundOn are passed on as their first
    // pictures; set later, the buttons would start with empty names.
    menu._MusicOn = "zador/music_on";
    menu._MusicOff = "zador/music_off";
    menu._SoundOn = "zador/sound_on";
    menu._SoundOff = "zador/sound_off";
    // guiTexture() is dereferenced without a test. It relies on Button having put a picture on the
    // same object as the button.
    menu._MusicDummy = engine::WeakRef(*Button(scene, "MusicButton", {0.12f, 0.06f, 0}, 70, 70, "",
                                               &root, Color::White(), menu._MusicOn)
                                            .guiTexture());
    menu._SoundDummy = engine::WeakRef(*Button(scene, "SoundButton", {0.27f, 0.06f, 0}, 70, 70, "",
                                               &root, Color::White(), menu._SoundOn)
                                            .guiTexture());
    // The name is read from the manager and not written again here, so the two cannot drift apart.
    Button(scene, menu.mModesButtonName, {0.6f, 0.06f, 0}, 130, 56, "Modes", &root);
    menu._SettingBtm = engine::WeakRef(
        Button(scene, "OptOutSetting", {0.86f, 0.06f, 0}, 110, 56, "Settings", &root, kQuietButton)
            .Object());
    return root;
}

// Lays the places side by side as pages one view wide: the first page's items are centred at x
// 0.5, the second's at 1.5, and so on. Backgrounds and frames are added in place order, so their
// index is the place number.
SceneObject& BuildPlacePages(Scene& scene) {
    SceneObject& root = scene.CreateObject("MainMenuItemsManagerScroll");
    auto& pages = root.AddComponent<MainMenuItemsManagerScroll>();
    pages._ScrollType = framework::eScrollType::ScorllHorizontal;
    pages._Pages = ZadorContent::kPlaces;
    pages._PageSize = {1, 1};
    pages._InvertContol = true;
    pages._SavePreviousPos = "ZadOrPlaces";
    // The dots stand 0.06 apart from 0.41, so four of them end at 0.59 and the row is centred on
    // 0.5. Another number of pages needs another base position.
    pages._PagingData = framework::PagingData{._IndicatorTemplate = [](Scene& s) -> SceneObject& {
                                                  SceneObject& dot = s.CreateObject("PageDot");
                                                  auto& picture =
                                                      dot.AddComponent<engine::GuiTexture>();
                                                  picture.SetPixelRect({-7, -7, 14, 14});
                                                  return dot;
                                              },
                                              ._PositionDiff = {0.06f, 0, 0},
                                              ._BasePosition = {0.41f, 0.2f, 0}};
    for (int page = 0; page < ZadorContent::kPlaces; ++page) {
        const float x = 0.5f + static_cast<float>(page);
        const std::string lower = page == 0   ? "cafe"
                                  : page == 1 ? "class"
                                  : page == 2 ? "office"
                                              : "park";
        pages._BGTex.push_back("zador/menu_" + lower);
        // Object names count from 1 while pages count from 0: page 0 has ButtonArea_1.
        auto& frame = Button(scene, "ButtonArea_" + std::to_string(page + 1), {x, 0.5f, 0}, 400,
                             400, "", &root, Color::White(), "zador/frame_" + lower);
        pages._Frame.push_back(engine::WeakRef(*frame.guiTexture()));
        Text(scene, "PlaceName_" + std::to_string(page + 1), {x, 0.755f, 0}, kPlaceNames[page], 40,
             &root, true);
        Text(scene, "PlaceHint_" + std::to_string(page + 1), {x, 0.27f, 0},
             "Tap to play, swipe for more places", 18, &root);
    }
    return root;
}

SceneObject& BuildModesPopUp(Scene& scene) {
    SceneObject& root = scene.CreateObject("ModesPopUp");
    auto& modes = root.AddComponent<ModesPopUpItemManager>();
    // Both names come before the check pictures, which are made with _Empty and so start out
    // unticked.
    modes._Tick = "zador/tick";
    modes._Empty = "zador/tick_empty";
    Picture(scene, "ModesPanel", {0.5f, 0.5f, 0}, 460, 420, kPanel, {}, &root);
    Text(scene, "ModesTitle", {0.5f, 0.65f, 0}, "Modes", 36, &root, true);
    Button(scene, "CrazyModeButton", {0.55f, 0.56f, 0}, 300, 60, "Crazy wind", &root, kQuietButton);
    // The tick is a picture beside the button, not part of it: it spans pixels 86 to 130 across,
    // and the button 147 to 447.
    modes._CrazyModeCheck = engine::WeakRef(Picture(scene, "CrazyModeCheck", {0.2f, 0.56f, 0}, 44,
                                                    44, Color::White(), modes._Empty, &root));
    Button(scene, "KidsModeButton", {0.55f, 0.47f, 0}, 300, 60, "Kids: big bins", &root,
           kQuietButton);
    modes._KidsModeCheck = engine::WeakRef(Picture(scene, "KidsModeCheck", {0.2f, 0.47f, 0}, 44, 44,
                                                   Color::White(), modes._Empty, &root));
    Button(scene, "BackButton", {0.5f, 0.36f, 0}, 170, 56, "Done", &root);
    return root;
}

// Close is the one button here; the two lines of text tell where the switches are found.
SceneObject& BuildSettings(Scene& scene) {
    SceneObject& root = scene.CreateObject("OptOutPopUp");
    root.AddComponent<SettingsPopUpItemManager>();
    Picture(scene, "SettingsPanel", {0.5f, 0.5f, 0}, 460, 360, kPanel, {}, &root);
    Text(scene, "SettingsTitle", {0.5f, 0.62f, 0}, "Settings", 36, &root, true);
    Text(scene, "SettingsMusic", {0.5f, 0.55f, 0}, "Music and sound: the menu's switches", 17,
         &root);
    Text(scene, "SettingsModes", {0.5f, 0.51f, 0}, "Crazy wind and big bins: Modes", 17, &root);
    Button(scene, "SettingClose", {0.5f, 0.41f, 0}, 170, 56, "Close", &root);
    return root;
}

// Adds a manager of the wanted kind and returns it as a ScreenManager, which is enough to fill its
// screen list. Manager must be that type or derive from it.
template <class Manager = framework::ScreenManager>
framework::ScreenManager& Screens(Scene& scene, const char* name, SceneObject& parent) {
    return scene.CreateObject(name, &parent).AddComponent<Manager>();
}

// Sets up four screen managers side by side: the fixed menu, the place pages and two pop-ups. Each
// has a list of its own with one screen, so a pop-up is not an entry in the menu's list. The menu
// scene gets references to the pop-up managers alone.
SceneObject& BuildMainMenu(Scene& scene) {
    SceneObject& root = scene.CreateObject("MainMenu");
    auto& menu = root.AddComponent<MainMenuScene>();
    auto& main = Screens(scene, "MainMenuScreenManager", root);
    main._GUIItmManagerArr = {{"MainMenuItemsManager", BuildMenuScreen}};
    auto& pages = Screens(scene, "PlacePagesManager", root);
    pages._GUIItmManagerArr = {{"MainMenuItemsManagerScroll", BuildPlacePages}};
    auto& modes = Screens<PopUpScreenManager>(scene, "ModesScreenManager", root);
    modes._GUIItmManagerArr = {{"ModesPopUp", BuildModesPopUp}};
    menu._modesScreenManager = engine::WeakRef(modes);
    auto& settings = Screens<PopUpScreenManager>(scene, "SettingsScreenManager", root);
    settings._GUIItmManagerArr = {{"OptOutPopUp", BuildSettings}};
    menu._settingsScreenManager = engine::WeakRef(settings);
    return root;
}

SceneObject& BuildLoading(Scene& scene) {
    SceneObject& root = scene.CreateObject("Loading");
    root.AddComponent<LoadingScene>();
    auto& ring = Picture(scene, "Indicator", {0.5f, 0.5f, 0}, 120, 16, kButton, {}, &root);
    root.AddComponent<LoadingScreen>().Indicator = engine::WeakRef(ring);
    return root;
}

// Makes separate sources for music, effects and applause, so that one need not cut off another,
// and gives the manager its clip names from kClips by position.
void BuildSounds(Scene& scene) {
    SceneObject& o = scene.CreateObject("SoundManager");
    auto& sounds = o.AddComponent<SoundManager>();
    auto source = [&](const char* name, bool loop, float volume) {
        auto& s = scene.CreateObject(name, &o).AddComponent<engine::AudioSource>();
        s.loop = loop;
        s.SetVolume(volume);
        return engine::WeakRef(s);
    };
    sounds._asBG = source("Music", true, 0.45f);
    // The music source starts with the menu's clip; the other two are given none here.
    if (engine::AudioSource* music = sounds._asBG.Get())
        music->clip = kClips[0];
    sounds._asTrashound = source("Effects", false, 1);
    sounds._asApplause = source("Applause", false, 1);
    sounds._aBGMenu = kClips[0];
    sounds._aBGCafe = kClips[1];
    sounds._aBGClass = kClips[2];
    sounds._aBGOffice = kClips[3];
    sounds._aBGPark = kClips[4];
    sounds._aApplaseSound = kClips[5];
    sounds._aCorrectTrash = kClips[6];
    sounds._aWrongTrash = kClips[7];
    sounds._aPopUp = kClips[8];
    sounds._buttonClick = kClips[9];
    sounds._aWrongSound = kClips[10];
}

void BuildCamera(Scene& scene) {
    SceneObject& o = scene.CreateObject("Main Camera");
    // The play's Eye carries this tag too, so while a play exists a lookup by the tag has two
    // candidates.
    o.SetTag("MainCamera");
    o.AddComponent<engine::Camera>().backgroundColor = kBackdrop;
}

// The camera, sounds and hooks are siblings of the director, not its children, so they stand
// outside the scenes it is given.
void BuildGame(Scene& scene) {
    BuildCamera(scene);
    BuildSounds(scene);
    scene.CreateObject("ServiceHooks").AddComponent<ZadorServiceHooks>();
    SceneObject& o = scene.CreateObject("GameDirector");
    auto& director = o.AddComponent<framework::GameDirector>();
    // This must match one of the names in the list below. The first scene is chosen by name and
    // not by position: Loading stands last.
    director.mFirstScene = "Loading";
    director.mArrScenes = {
        {"GamePlay", BuildGamePlay}, {"MainMenu", BuildMainMenu}, {"Loading", BuildLoading}};
}

void BuildSplash(Scene& scene) {
    BuildCamera(scene);
    SceneObject& o = scene.CreateObject("Splash");
    o.GetTransform().SetPosition({0.5f, 0.5f, 0});
    auto& picture = o.AddComponent<engine::GuiTexture>();
    // Centred on the anchor in the middle of the view, as 270 and 480 are half of 540 and 960.
    picture.SetPixelRect({-270, -480, 540, 960});
    picture.SetTexture("zador/splash");
    o.AddComponent<ZadOrSplash>()._Splash = "zador/splash";
}

}  // namespace

// Adds the clips to the audio service and ties each scene's key to its builder. This must come
// before either scene is loaded; the splash itself later loads the game by the key registered
// here.
void RegisterZadorScenes(engine::Runtime& runtime) {
    auto& audio = runtime.GetService<engine::AudioService>();
    for (const char* clip : kClips) audio.AddClip(clip);
    runtime.RegisterScene(ZadorScenes::Splash, BuildSplash);
    runtime.RegisterScene(ZadorScenes::Game, BuildGame);
}

}  // namespace fairo
