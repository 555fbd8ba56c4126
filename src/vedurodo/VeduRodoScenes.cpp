#include "vedurodo/VeduRodoScenes.h"

#include <string>
#include <utility>

#include "account/FairoScenes.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioSource.h"
#include "engine/net/BusyIndicator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Palette.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/QuitConfirmation.h"
#include "engine/ui/WidestViewport.h"
#include "engine/ui/WidgetBuilders.h"
#include "vedurodo/Bird.h"
#include "vedurodo/Column.h"
#include "vedurodo/ColumnPool.h"
#include "vedurodo/GameControl.h"
#include "vedurodo/RepeatingBackground.h"
#include "vedurodo/ScrollingObject.h"

namespace fairo {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace engine::widgets;

// World layout, in units. The camera shows x from about 5 to 13 in portrait, and at most from
// -0.8 to 18.8 on a wide window; pairs spawn right of it at x = 20 and are reused once they are
// left of it, and the two ground segments, each wider than twice the view's right edge, always
// cover it.
constexpr Vec3 kCameraPosition{9, 1.25f, -10};
constexpr float kCameraSize = 7;
constexpr float kWidestViewRatio = 1.4f;
constexpr Vec3 kHeroStart{6.2f, 2, 0};
constexpr float kHeroRadius = 0.3f;
constexpr float kSegmentLength = 28;
constexpr float kGroundTop = -4;
constexpr float kGroundHeight = 3;
// A pair's gap is 3.2 units high, for a hero 0.6 across; its columns reach far past the view.
constexpr float kGap = 3.2f;
constexpr Vec2 kColumnSize{1.2f, 20};

// Flight tuning: a flap lifts the hero at 4.2 units a second (about 0.9 units of climb) under
// the default gravity, so a steady tap every half second holds height.
constexpr float kHeroMass = 1;
constexpr float kUpForce = 210;

constexpr engine::Palette kLook{
    .background = Color::Rgb(112, 197, 206),
    .surface = Color::Rgb(250, 240, 214),
    .action = Color::Rgb(229, 119, 43),
    .ink = Color::Rgb(64, 40, 20),
    .shade = Color::Rgb(0, 0, 0, 140),
};

// The run's controls: an orange fill with a white caption.
ButtonStyle RunButton(std::string caption) {
    return {.caption = std::move(caption),
            .fill = kLook.action,
            .fontSize = 28,
            .cornerRadius = 16,
            .captionInset = 0};
}

TextStyle RunText(std::string text, float fontSize) {
    return {.text = std::move(text), .fontSize = fontSize, .color = kLook.ink, .bold = true};
}

// Quads further back in the view are drawn first.
enum SortingOrder { kHillsOrder, kColumnOrder, kGroundOrder, kHeroOrder };

// A scrolling segment that leapfrogs its twin; the background's box only measures it.
void MakeSegment(engine::Scene& scene, std::string name, Vec3 at, float height, bool solid) {
    SceneObject& o = scene.CreateObject(std::move(name));
    o.GetTransform().SetPosition(at);
    Sprite(o, {.size = {kSegmentLength, height},
               .texture = solid ? "vedurodo/ground" : "vedurodo/hills",
               .sortingOrder = solid ? kGroundOrder : kHillsOrder});
    o.AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
    o.AddComponent<engine::BoxCollider2D>(Vec2{kSegmentLength, height}).SetTrigger(!solid);
    o.AddComponent<ScrollingObject>();
    o.AddComponent<RepeatingBackground>();
}

void MakeHero(engine::Scene& scene) {
    SceneObject& hero = scene.CreateObject("Bird");
    hero.GetTransform().SetPosition(kHeroStart);
    auto& body = hero.AddComponent<engine::Rigidbody2D>();
    body.SetMass(kHeroMass);
    body.SetFreezeRotation(true);
    hero.AddComponent<engine::CircleCollider2D>(kHeroRadius);
    auto& quad = Sprite(
        hero, {.size = {0.8f, 0.55f}, .texture = "vedurodo/bird", .sortingOrder = kHeroOrder});
    auto& animator = hero.AddComponent<engine::Animator>();
    animator.AddState({.name = "Idle", .picture = "vedurodo/bird"});
    animator.AddState(
        {.name = "Flap", .picture = "vedurodo/bird_flap", .duration = 0.2f, .next = "Idle"});
    animator.AddState({.name = "Die", .picture = "vedurodo/bird_dead"});
    animator.AddTransition("Flap", "Flap", "Idle");
    animator.AddTransition("Flap", "Flap", "Flap");
    // Once down, further contacts leave the hero (and its sound) as they are.
    animator.AddTransition("Die", "Die", "Idle");
    animator.AddTransition("Die", "Die", "Flap");
    // The sprite shows the state's picture; the flap and fall sounds go with the animation,
    // as its key frames would.
    animator.OnStateEntered([&quad](const engine::AnimatorState& state) {
        quad.GetMaterial().texture = state.picture;
        if (!GameControl::instance)
            return;
        if (state.name == "Flap")
            GameControl::instance->PlayFly();
        else if (state.name == "Die")
            GameControl::instance->PlayDieSound();
    });
    hero.AddComponent<Bird>().upForce = kUpForce;
}

// The run's widgets: the score, the game-over panel, the quit control over both, and the quit
// confirmation above everything.
void BuildScore(engine::Scene& scene, GameControl& control) {
    TextStyle style = RunText("0", 72);
    style.color = Color::White();
    control.scoreText = engine::WeakRef(Text(
        scene, {.name = "scoreText", .anchor = {0.5f, 1}, .size = {300, 90}, .offset = {0, -90}},
        std::move(style)));
}

// The get-ready hint, below the hero; a tap on it is a tap on the play area.
void BuildGetReady(engine::Scene& scene, GameControl& control) {
    TextStyle style = RunText("Tap to fly", 48);
    style.color = Color::White();
    control.getReady =
        Text(scene,
             {.name = "TapToFly", .anchor = {0.5f, 0.5f}, .size = {440, 80}, .offset = {0, -120}},
             std::move(style))
            .Object()
            .Handle();
}

void BuildGameOver(engine::Scene& scene, GameControl& control) {
    // An opaque card over a dimmed run: the obstacles and the score stay out of its way.
    SceneObject& backdrop = Cover(scene, "gameOvertext", kLook.shade);
    backdrop.SetActive(false);
    SceneObject& panel = Panel(scene, {.name = "Card", .parent = &backdrop, .size = {440, 460}},
                               {.color = kLook.surface, .cornerRadius = 24});
    auto text = [&](std::string name, Vec2 size, Vec2 offset, TextStyle style) -> engine::Label& {
        return Text(scene,
                    {.name = std::move(name),
                     .parent = &panel,
                     .anchor = {0.5f, 1},
                     .size = size,
                     .offset = offset},
                    std::move(style));
    };
    text("Title", {400, 60}, {0, -60}, RunText("Game over", 44));
    text("ScoreCaption", {180, 40}, {-100, -140}, RunText("Score", 28));
    control.scoreTextGameOver =
        engine::WeakRef(text("scoreTextGameOver", {180, 70}, {-100, -195}, RunText("0", 52)));
    text("BestCaption", {180, 40}, {100, -140}, RunText("Best", 28));
    control.highScoreText =
        engine::WeakRef(text("highScoreText", {180, 70}, {100, -195}, RunText("0", 52)));
    MakeButton(scene,
               {.name = "restart",
                .parent = &panel,
                .anchor = {0.5f, 0},
                .size = {180, 80},
                .offset = {-100, 70}},
               RunButton("Play again"), On(control, &GameControl::restart));
    MakeButton(scene,
               {.name = "Home",
                .parent = &panel,
                .anchor = {0.5f, 0},
                .size = {180, 80},
                .offset = {100, 70}},
               RunButton("Home"), On(control, &GameControl::QuitYes));
    control.gameOvertext = backdrop.Handle();
}

// The quit screen covers the whole screen, so that no tap reaches the run while it is up.
void BuildQuitScreen(engine::Scene& scene, GameControl& control) {
    SceneObject& quit = QuitConfirmation(
        scene,
        {.name = "QuitScreen",
         .shade = kLook.shade,
         .cardName = "Dialog",
         .cardSize = {440, 300},
         .cardColor = kLook.surface,
         .texts = {{.place = {.name = "Question",
                              .anchor = {0.5f, 1},
                              .size = {400, 120},
                              .offset = {0, -90}},
                    .style = RunText("Leave the run?", 40)}},
         .controls = {
             {.place =
                  {.name = "QuitYes", .anchor = {0.5f, 0}, .size = {180, 80}, .offset = {-100, 70}},
              .style = RunButton("Leave"),
              .onClick = On(control, &GameControl::QuitYes)},
             {.place =
                  {.name = "QuitNo", .anchor = {0.5f, 0}, .size = {180, 80}, .offset = {100, 70}},
              .style = RunButton("Stay"),
              .onClick = On(control, &GameControl::QuitNo)}}});
    control.QuitScreen = quit.Handle();
}

void BuildRunWidgets(engine::Scene& scene, GameControl& control) {
    BuildScore(scene, control);
    BuildGetReady(scene, control);
    BuildGameOver(scene, control);
    MakeButton(scene,
               {.name = "OpenQuitScreen", .anchor = {1, 1}, .size = {90, 90}, .offset = {-65, -65}},
               RunButton("II"), On(control, &GameControl::OpenQuitScreen));
    BuildQuitScreen(scene, control);
}

void AddSounds(engine::Runtime& runtime) {
    auto& audio = runtime.GetService<engine::AudioService>();
    for (const char* clip : {"vedurodo/music", "vedurodo/coin", "vedurodo/fly", "vedurodo/die"})
        audio.AddClip(clip);
}

void BuildCamera(engine::Scene& scene) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition(kCameraPosition);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = kLook.background;
    // Wider than this, the view would show pairs appear at their spawn point and the used ones
    // parked on the left.
    cameraObject.AddComponent<engine::WidestViewport>().widestRatio = kWidestViewRatio;
}

// The controller comes first, so that everything made after it finds it.
GameControl& BuildControl(engine::Scene& scene) {
    SceneObject& controlObject = scene.CreateObject("GameControl");
    auto& control = controlObject.AddComponent<GameControl>();
    control._aBG = "vedurodo/music";
    control._aCoin = "vedurodo/coin";
    control._aFly = "vedurodo/fly";
    control._aDie = "vedurodo/die";
    auto& music = scene.CreateObject("Music", &controlObject).AddComponent<engine::AudioSource>();
    music.clip = control._aBG;
    music.loop = true;
    music.playOnStart = true;
    music.SetVolume(0.5f);
    control._asBG = engine::WeakRef(music);
    control._asGameSound = engine::WeakRef(
        scene.CreateObject("GameSound", &controlObject).AddComponent<engine::AudioSource>());
    control._asApplause = engine::WeakRef(
        scene.CreateObject("Applause", &controlObject).AddComponent<engine::AudioSource>());
    return control;
}

// The hills and the ground, each as two leapfrogging segments, the obstacle pool and the hero.
void BuildWorld(engine::Scene& scene) {
    const float backgroundY = kGroundTop + 2;
    MakeSegment(scene, "Background", {0, backgroundY, 1}, 4, false);
    MakeSegment(scene, "Background", {kSegmentLength, backgroundY, 1}, 4, false);
    const float groundY = kGroundTop - kGroundHeight / 2;
    MakeSegment(scene, "Ground", {0, groundY, 0}, kGroundHeight, true);
    MakeSegment(scene, "Ground", {kSegmentLength, groundY, 0}, kGroundHeight, true);

    auto& pool = scene.CreateObject("ColumnPool").AddComponent<ColumnPool>();
    pool.columnTemplate = MakeColumnPair;
    MakeHero(scene);
}

}  // namespace

SceneObject& MakeColumnPair(engine::Scene& scene) {
    SceneObject& pair = scene.CreateObject("ColumnPair");
    pair.AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
    pair.AddComponent<engine::BoxCollider2D>(Vec2{0.5f, kGap}).SetTrigger(true);
    pair.AddComponent<Column>();
    pair.AddComponent<ScrollingObject>();
    const float reach = (kGap + kColumnSize.y) * 0.5f;
    for (auto [name, y] : {std::pair{"ColumnTop", reach}, std::pair{"ColumnBottom", -reach}}) {
        SceneObject& column = scene.CreateObject(name, &pair);
        column.GetTransform().SetLocalPosition({0, y, 0});
        column.AddComponent<engine::BoxCollider2D>(kColumnSize);
        auto& quad = Sprite(
            column,
            {.size = kColumnSize, .texture = "vedurodo/column", .sortingOrder = kColumnOrder});
        // The picture's cap is at its top; the upper column shows it upside down, at the gap.
        if (y > 0) {
            quad.GetMaterial().textureOffset = {0, 1};
            quad.GetMaterial().textureScale = {1, -1};
        }
    }
    return pair;
}

void BuildFlappy(engine::Scene& scene) {
    AddSounds(scene.GetRuntime());
    BuildCamera(scene);
    GameControl& control = BuildControl(scene);
    BuildWorld(scene);
    BuildRunWidgets(scene, control);
    AddBusyIndicator(scene);
}

void RegisterVeduRodoScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(FairoScenes::Flappy, BuildFlappy);
}

}  // namespace fairo
