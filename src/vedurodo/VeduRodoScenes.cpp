#include "vedurodo/VeduRodoScenes.h"

#include <functional>
#include <string>
#include <utility>

#include "account/FairoScenes.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/UiRect.h"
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
using engine::widgets::Widget;

// World layout, in units. The camera shows x from about 5 to 13 in portrait; pairs spawn far
// right of it at x = 20 and are reused once they are well left of it, and the two ground
// segments, each wider than twice the view's right edge, always cover it.
constexpr Vec3 kCameraPosition{9, 1.25f, -10};
constexpr float kCameraSize = 7;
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

const Color kSky = Color::Rgb(112, 197, 206);
const Color kPanel = Color::Rgb(250, 240, 214, 240);
const Color kShade = Color::Rgb(0, 0, 0, 140);
const Color kButton = Color::Rgb(229, 119, 43);
const Color kText = Color::Rgb(64, 40, 20);

// A control's handler: the operation on the scene's controller, while it lives.
std::function<void()> Run(GameControl& control, void (GameControl::*operation)()) {
    return [weak = engine::WeakRef(control), operation] {
        if (GameControl* c = weak.Get())
            (c->*operation)();
    };
}

engine::Label& Text(engine::Scene& scene, std::string name, SceneObject* parent, Vec2 anchor,
                    Vec2 size, Vec2 offset, std::string text, float fontSize) {
    return engine::widgets::Text(Widget(scene, std::move(name), parent, anchor, size, offset),
                                 std::move(text), fontSize, kText, true);
}

engine::Button& MakeButton(engine::Scene& scene, std::string name, SceneObject* parent, Vec2 anchor,
                           Vec2 size, Vec2 offset, std::string caption) {
    SceneObject& o = Widget(scene, std::move(name), parent, anchor, size, offset);
    auto& image = o.AddComponent<engine::Image>();
    image.color = kButton;
    image.cornerRadius = 16;
    SceneObject& captionObject = scene.CreateObject("Text", &o);
    captionObject.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1});
    auto& label = captionObject.AddComponent<engine::Label>();
    label.text = std::move(caption);
    label.color = Color::White();
    label.bold = true;
    return o.AddComponent<engine::Button>();
}

SceneObject& Panel(engine::Scene& scene, std::string name, Vec2 size) {
    SceneObject& panel = Widget(scene, std::move(name), nullptr, {0.5f, 0.5f}, size);
    auto& image = panel.AddComponent<engine::Image>();
    image.color = kPanel;
    image.cornerRadius = 24;
    panel.SetActive(false);
    return panel;
}

// Quads further back in the view are drawn first.
enum SortingOrder { kHillsOrder, kColumnOrder, kGroundOrder, kHeroOrder };

engine::QuadRenderer& Sprite(SceneObject& o, Vec2 size, std::string texture, int order) {
    auto& quad = o.AddComponent<engine::QuadRenderer>();
    quad.SetSize(size);
    quad.SetSortingOrder(order);
    quad.GetMaterial().texture = std::move(texture);
    return quad;
}

// A scrolling segment that leapfrogs its twin; the background's box only measures it.
void MakeSegment(engine::Scene& scene, std::string name, Vec3 at, float height, bool solid) {
    SceneObject& o = scene.CreateObject(std::move(name));
    o.GetTransform().SetPosition(at);
    Sprite(o, {kSegmentLength, height}, solid ? "vedurodo/ground" : "vedurodo/hills",
           solid ? kGroundOrder : kHillsOrder);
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
    auto& quad = Sprite(hero, {0.8f, 0.55f}, "vedurodo/bird", kHeroOrder);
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

void AddSounds(engine::Runtime& runtime) {
    auto& audio = runtime.GetService<engine::AudioService>();
    for (const char* clip : {"vedurodo/music", "vedurodo/coin", "vedurodo/fly", "vedurodo/die"})
        audio.AddClip(clip);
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
        auto& quad = Sprite(column, kColumnSize, "vedurodo/column", kColumnOrder);
        // The picture's cap is at its top; the upper column shows it upside down, at the gap.
        if (y > 0) {
            quad.GetMaterial().textureOffset = {0, 1};
            quad.GetMaterial().textureScale = {1, -1};
        }
    }
    return pair;
}

void BuildFlappy(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    AddSounds(runtime);

    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition(kCameraPosition);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = kSky;

    // The controller comes first, so that everything made after it finds it.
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

    const float backgroundY = kGroundTop + 2;
    MakeSegment(scene, "Background", {0, backgroundY, 1}, 4, false);
    MakeSegment(scene, "Background", {kSegmentLength, backgroundY, 1}, 4, false);
    const float groundY = kGroundTop - kGroundHeight / 2;
    MakeSegment(scene, "Ground", {0, groundY, 0}, kGroundHeight, true);
    MakeSegment(scene, "Ground", {kSegmentLength, groundY, 0}, kGroundHeight, true);

    auto& pool = scene.CreateObject("ColumnPool").AddComponent<ColumnPool>();
    pool.columnTemplate = MakeColumnPair;
    MakeHero(scene);

    // The run's widgets: the score, the game-over panel, the quit control over both, and the
    // quit confirmation above everything.
    auto& runScore = Text(scene, "scoreText", nullptr, {0.5f, 1}, {300, 90}, {0, -90}, "0", 72);
    runScore.color = Color::White();
    control.scoreText = engine::WeakRef(runScore);

    SceneObject& gameOver = Panel(scene, "gameOvertext", {440, 460});
    Text(scene, "Title", &gameOver, {0.5f, 1}, {400, 60}, {0, -60}, "Game over", 44);
    Text(scene, "ScoreCaption", &gameOver, {0.5f, 1}, {180, 40}, {-100, -140}, "Score", 28);
    control.scoreTextGameOver = engine::WeakRef(
        Text(scene, "scoreTextGameOver", &gameOver, {0.5f, 1}, {180, 70}, {-100, -195}, "0", 52));
    Text(scene, "BestCaption", &gameOver, {0.5f, 1}, {180, 40}, {100, -140}, "Best", 28);
    control.highScoreText = engine::WeakRef(
        Text(scene, "highScoreText", &gameOver, {0.5f, 1}, {180, 70}, {100, -195}, "0", 52));
    MakeButton(scene, "restart", &gameOver, {0.5f, 0}, {180, 80}, {-100, 70}, "Play again")
        .AddListener(Run(control, &GameControl::restart));
    MakeButton(scene, "Home", &gameOver, {0.5f, 0}, {180, 80}, {100, 70}, "Home")
        .AddListener(Run(control, &GameControl::QuitYes));
    control.gameOvertext = gameOver.Handle();

    MakeButton(scene, "OpenQuitScreen", nullptr, {1, 1}, {90, 90}, {-65, -65}, "II")
        .AddListener(Run(control, &GameControl::OpenQuitScreen));

    // The quit screen covers the whole screen, so that no tap reaches the run while it is up.
    SceneObject& quit = scene.CreateObject("QuitScreen");
    quit.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1});
    quit.AddComponent<engine::Image>().color = kShade;
    quit.SetActive(false);
    SceneObject& dialog = Widget(scene, "Dialog", &quit, {0.5f, 0.5f}, {440, 300});
    auto& box = dialog.AddComponent<engine::Image>();
    box.color = kPanel;
    box.cornerRadius = 24;
    Text(scene, "Question", &dialog, {0.5f, 1}, {400, 120}, {0, -90}, "Leave the run?", 40);
    MakeButton(scene, "QuitYes", &dialog, {0.5f, 0}, {180, 80}, {-100, 70}, "Leave")
        .AddListener(Run(control, &GameControl::QuitYes));
    MakeButton(scene, "QuitNo", &dialog, {0.5f, 0}, {180, 80}, {100, 70}, "Stay")
        .AddListener(Run(control, &GameControl::QuitNo));
    control.QuitScreen = quit.Handle();
}

void RegisterVeduRodoScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(FairoScenes::Flappy, BuildFlappy);
}

}  // namespace fairo
