#include "account/HomeScene.h"

#include <functional>
#include <string>

#include "account/AccountStore.h"
#include "account/CameraControls.h"
#include "account/FAQRow.h"
#include "account/GuestMode.h"
#include "account/HomeScreenController.h"
#include "account/HubWidgets.h"
#include "account/LevelSelectionLogic.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/UiRect.h"

namespace fairo {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace hub;

struct BoothInfo {
    const char* id;  // the object is "Booth." + id
    const char* texture;
    const char* title;
    const char* blurb;
    Vec3 position;  // on the map, world units
    void (HomeScreenController::*launch)();
};

// In map order: guest mode opens the second and third.
const BoothInfo kBooths[] = {
    {"trivia",
     "hub/booth_trivia",
     "Trivia",
     "Timed questions about the fair. Every right answer is worth 30 points.",
     {-2.8f, 10.4f, 0},
     &HomeScreenController::clickOnTrivia},
    {"Flappy",
     "hub/booth_flappy",
     "Vedu Rodo",
     "Tap to fly through the gaps. Each pair of obstacles you pass scores 10 points.",
     {2.8f, 6.8f, 0},
     &HomeScreenController::clickOnFlappy},
    {"ZadOr",
     "hub/booth_zador",
     "Zad Or",
     "Flick each piece of waste into the right bin, and mind the wind.",
     {-2.8f, 3.2f, 0},
     &HomeScreenController::cleanIt},
    {"VideoBooth",
     "hub/booth_videobooth",
     "Video booth",
     "Watch short videos, like your favourites and answer a question about them.",
     {2.8f, -0.4f, 0},
     &HomeScreenController::video},
    {"LeaderBoard",
     "hub/booth_leaderboard",
     "Leaderboard",
     "The top scorers of the fair, and your own points per activity.",
     {-2.8f, -4, 0},
     &HomeScreenController::leader},
    {"DailyRewards",
     "hub/booth_dailyrewards",
     "Lucky draw",
     "One voucher a day: come back each day of the fair to claim it.",
     {2.8f, -7.6f, 0},
     &HomeScreenController::lucky},
    {"Scribble",
     "hub/booth_scribble",
     "Scribble",
     "Draw and guess with three to ten players, with chat and voice.",
     {-2.8f, -11.2f, 0},
     &HomeScreenController::skribble},
};

constexpr Vec2 kMapSize{14, 28};
constexpr int kGroundColumns = 2;
constexpr int kGroundRows = 4;
constexpr Vec2 kBoothSize{3, 2.64f};
constexpr Vec2 kHighlightSize{3.4f, 3};
// The first popup's LevelIndex; the map opens popup LevelIndex minus 3.
constexpr int kFirstLevelIndex = 3;
// The top bar's height in reference pixels; the map is seen below it.
constexpr float kTopBarHeight = 110;

const std::pair<const char*, const char*> kQuestions[] = {
    {"How do I earn points?",
     "Play the activities on the map. Each booth counts its own points and reports them to the "
     "event server."},
    {"When does my total change?",
     "The total on the hub is refreshed when you sign in and when you open the leaderboard."},
    {"When can I claim a voucher?", "Once a day at the lucky draw booth, on each day of the fair."},
    {"What can a guest play?",
     "Guests can try Vedu Rodo and Zad Or. Sign in with your event account to open every booth."},
};

// Runs `action` on the hub controller if it is still there when the control is clicked.
std::function<void(SceneObject&)> On(
    engine::Weak<HomeScreenController> home,
    std::function<void(HomeScreenController&, SceneObject&)> action) {
    return [home, action = std::move(action)](SceneObject& control) {
        if (HomeScreenController* h = home.Get())
            action(*h, control);
    };
}

void BuildMap(engine::Scene& scene, LevelSelectionLogic& map) {
    // The ground is drawn in tiles cut from one picture: quads much larger than the screen
    // show texture seams along their diagonal.
    SceneObject& ground = scene.CreateObject("Map");
    const Vec2 tile{kMapSize.x / kGroundColumns, kMapSize.y / kGroundRows};
    for (int row = 0; row < kGroundRows; ++row)
        for (int column = 0; column < kGroundColumns; ++column) {
            const Vec3 centre{-kMapSize.x / 2 + tile.x * (column + 0.5f),
                              -kMapSize.y / 2 + tile.y * (row + 0.5f), 0};
            SceneObject& part = Sprite(scene, "Ground", &ground, centre, tile, "hub/map", 0);
            auto& material = part.GetComponent<engine::QuadRenderer>()->GetMaterial();
            material.textureScale = {1.0f / kGroundColumns, 1.0f / kGroundRows};
            material.textureOffset = {static_cast<float>(column) / kGroundColumns,
                                      static_cast<float>(row) / kGroundRows};
        }
    for (std::size_t i = 0; i < std::size(kBooths); ++i) {
        const BoothInfo& info = kBooths[i];
        SceneObject& booth = Sprite(scene, std::string("Booth.") + info.id, &ground, info.position,
                                    kBoothSize, info.texture, 1);
        SceneObject& highlight =
            Sprite(scene, "Highlight", &booth, {0, 0, 0}, kHighlightSize, "hub/highlight", 2);
        highlight.SetActive(false);
        LevelList entry;
        entry.LevelObject = highlight.Handle();
        entry.LevelIndex = kFirstLevelIndex + static_cast<int>(i);
        entry.levelSettings.LevelUnlocked = booth.Handle();
        map.levelList.push_back(entry);
    }
}

void BuildCamera(engine::Scene& scene, LevelSelectionLogic& map) {
    SceneObject& object = scene.CreateObject("MainCamera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition({0, 7, -10});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = 7;
    // The bar's height in pixels follows the widgets' scale at this screen size.
    const engine::Screen& screen = scene.GetRuntime().GetScreen();
    const float bar = kTopBarHeight * engine::UiScale(screen.Width(), screen.Height());
    camera.viewport = {0, 0, 1, 1 - bar / static_cast<float>(screen.Height())};
    camera.backgroundColor = engine::Color::Rgb(0x78, 0xAE, 0x63);
    auto& controls = object.AddComponent<CameraControls>();
    controls.bounds = {-kMapSize.x / 2, -kMapSize.y / 2, kMapSize.x, kMapSize.y};
    controls.sizeX = {-kMapSize.x / 2, -kMapSize.y / 2};
    controls.sizeY = {kMapSize.x / 2, kMapSize.y / 2};
    // At 60 frames a second the map then moves as far as the finger does.
    controls.dragSpeed = 1;
    controls.map = engine::WeakRef(map);
}

void BuildTopBar(engine::Scene& scene, SceneObject& screen, HomeScreenController& home) {
    const auto weak = engine::WeakRef(home);
    SceneObject& bar = Panel(scene, "TopBar", &screen, {0.5f, 1}, {540, kTopBarHeight},
                             {0, -kTopBarHeight / 2}, kPaper);
    // Across the whole width, however wide the window.
    auto& band = *bar.GetComponent<engine::UiRect>();
    band.anchorMin = {0, 1};
    band.anchorMax = {1, 1};
    band.offsetMin = {0, -kTopBarHeight};
    band.offsetMax = {0, 0};
    home.PlayerNameText =
        engine::WeakRef(Text(scene, "PlayerNameText", &bar, {0, 0.5f}, {250, 40}, {145, 22}, "", 28,
                             kInk, true, engine::TextAlign::Left));
    // A guest has no name or points to show: the bar says which booths a guest can visit.
    if (InGuestMode(AccountStore(scene.GetRuntime())))
        Text(scene, "GuestNote", &bar, {0, 0.5f}, {240, 90}, {140, 0},
             "Visiting as a guest: Vedu Rodo and Zad Or are open", 20, kMuted, false,
             engine::TextAlign::Left);
    else
        Text(scene, "PointsCaption", &bar, {0, 0.5f}, {80, 34}, {60, -22}, "Points", 22, kMuted,
             false, engine::TextAlign::Left);
    home.scoreText =
        engine::WeakRef(Text(scene, "scoreText", &bar, {0, 0.5f}, {170, 34}, {185, -22}, "", 26,
                             kWarm, true, engine::TextAlign::Left));
    ButtonWidget(scene, "Setting", &bar, {1, 0.5f}, {124, 56}, {-216, 0}, "Settings", kAccent,
                 On(weak, [](HomeScreenController& h, SceneObject& c) { h.OnClick(c); }), 22);
    ButtonWidget(scene, "Logout", &bar, {1, 0.5f}, {124, 56}, {-80, 0}, "Sign out", kWarm,
                 On(weak, [](HomeScreenController& h, SceneObject&) { h.OnClickLogout(); }), 22);
}

void BuildPopups(engine::Scene& scene, SceneObject& screen, HomeScreenController& home) {
    const auto weak = engine::WeakRef(home);
    for (const BoothInfo& info : kBooths) {
        SceneObject& popup = Panel(scene, std::string("Popup.") + info.id, &screen, {0.5f, 0},
                                   {500, 300}, {0, 180}, kCard, 24);
        Text(scene, "Title", &popup, {0.5f, 1}, {460, 50}, {0, -40}, info.title, 34, kAccent, true);
        Text(scene, "About", &popup, {0.5f, 1}, {440, 90}, {0, -115}, info.blurb, 23, kInk);
        const auto launch = info.launch;
        ButtonWidget(scene, "Play", &popup, {0.5f, 0}, {220, 66}, {0, 78}, "Play", kWarm,
                     On(weak, [launch](HomeScreenController& h, SceneObject&) { (h.*launch)(); }));
        Text(scene, "Hint", &popup, {0.5f, 0}, {440, 26}, {0, 22}, "Tap anywhere else to close", 18,
             kMuted);
        popup.SetActive(false);
        home.level_popup.push_back(popup.Handle());
    }
}

// Panels below the top bar, so that the settings control stays in reach.
SceneObject& PanelBelowBar(engine::Scene& scene, std::string name, SceneObject& screen) {
    SceneObject& panel = FullWidget(scene, std::move(name), &screen);
    auto& rect = *panel.GetComponent<engine::UiRect>();
    rect.offsetMax = {0, -kTopBarHeight};
    panel.AddComponent<engine::Image>().color = kPaper;
    return panel;
}

void BuildFaq(engine::Scene& scene, SceneObject& screen, HomeScreenController& home) {
    const auto weak = engine::WeakRef(home);
    SceneObject& faq = PanelBelowBar(scene, "FAQPanel", screen);
    Text(scene, "Title", &faq, {0.5f, 1}, {480, 60}, {0, -50}, "Questions", 36, kAccent, true);
    float top = -100;
    int number = 1;
    for (const auto& [question, answer] : kQuestions) {
        const std::string name = "Question" + std::to_string(number++);
        SceneObject& row = Panel(scene, name, &faq, {0.5f, 1}, {490, 60}, {0, top - 30}, kCard, 12);
        auto& faqRow = row.AddComponent<FAQRow>();
        Text(scene, "Text", &row, {0.5f, 0.5f}, {410, 50}, {-25, 0}, question, 22, kInk, true,
             engine::TextAlign::Left);
        faqRow.Arrow =
            Text(scene, "Arrow", &row, {1, 0.5f}, {40, 40}, {-30, 0}, "\u25BC", 22, kAccent)
                .Object()
                .Handle();
        SceneObject& answerText = Text(scene, "Answer", &faq, {0.5f, 1}, {470, 84}, {0, top - 104},
                                       answer, 22, kMuted, false, engine::TextAlign::Left)
                                      .Object();
        faqRow.AnswerObject = answerText.Handle();
        row.AddComponent<engine::Button>().AddListener([weakRow = engine::WeakRef(faqRow)] {
            if (FAQRow* r = weakRow.Get())
                r->OnClickRow();
        });
        top -= 150;
    }
    ButtonWidget(scene, "CloseFAQ", &faq, {0.5f, 0}, {220, 64}, {0, 60}, "Close", kAccent,
                 On(weak, [](HomeScreenController& h, SceneObject&) { h.CloseFAQ(); }));
    faq.SetActive(false);
    home.FAQPanel = faq.Handle();
}

void BuildSettings(engine::Scene& scene, SceneObject& screen, HomeScreenController& home) {
    const auto weak = engine::WeakRef(home);
    SceneObject& settings = PanelBelowBar(scene, "SettingPanel", screen);
    Text(scene, "Title", &settings, {0.5f, 1}, {480, 60}, {0, -50}, "Settings", 36, kAccent, true);
    Text(scene, "About", &settings, {0.5f, 1}, {460, 120}, {0, -150},
         "Drag the map to look around the fair, tap a booth to see what it offers, then press "
         "Play. Press Settings again to close this page.",
         24, kInk);
    ButtonWidget(scene, "FAQ", &settings, {0.5f, 1}, {300, 66}, {0, -280}, "Questions", kAccent,
                 On(weak, [](HomeScreenController& h, SceneObject&) { h.OnClickFAQ(); }));
    ButtonWidget(scene, "Quit", &settings, {0.5f, 1}, {300, 66}, {0, -370}, "Quit Fairo", kWarm,
                 On(weak, [](HomeScreenController& h, SceneObject& c) { h.OnClick(c); }));
    settings.SetActive(false);
    home.SettingPanel = settings.Handle();
}

void BuildQuitScreen(engine::Scene& scene, HomeScreenController& home) {
    const auto weak = engine::WeakRef(home);
    SceneObject& quit = FullWidget(scene, "QuitScreen", nullptr);
    quit.AddComponent<engine::Image>().color = kShade;
    SceneObject& dialog = Panel(scene, "Dialog", &quit, {0.5f, 0.5f}, {460, 300}, {}, kCard, 24);
    Text(scene, "Title", &dialog, {0.5f, 1}, {420, 50}, {0, -50}, "Leave Fairo?", 34, kAccent,
         true);
    Text(scene, "About", &dialog, {0.5f, 1}, {420, 70}, {0, -115},
         "Quitting the app also signs you out.", 24, kInk);
    ButtonWidget(scene, "QuitNo", &dialog, {0.5f, 0}, {180, 66}, {-100, 60}, "Stay", kAccent,
                 On(weak, [](HomeScreenController& h, SceneObject&) { h.QuitNo(); }));
    ButtonWidget(scene, "QuitYes", &dialog, {0.5f, 0}, {180, 66}, {100, 60}, "Quit", kWarm,
                 On(weak, [](HomeScreenController& h, SceneObject&) { h.QuitYes(); }));
    quit.SetActive(false);
    home.QuitScreen = quit.Handle();
}

}  // namespace

void BuildHomeScene(engine::Scene& scene) {
    scene.GetRuntime().GetScreen().SetNeverSleep(true);
    // The map starts before the hub controller and before the camera: it hands the camera its
    // saved position, and the controller's labels come after the map is set up.
    SceneObject& hubObject = scene.CreateObject("HomeScreen");
    auto& map = hubObject.AddComponent<LevelSelectionLogic>();
    auto& home = hubObject.AddComponent<HomeScreenController>();

    BuildMap(scene, map);
    BuildCamera(scene, map);

    SceneObject& screen = FullWidget(scene, "HubScreen", nullptr);
    BuildPopups(scene, screen, home);
    BuildFaq(scene, screen, home);
    BuildSettings(scene, screen, home);
    BuildTopBar(scene, screen, home);
    BuildQuitScreen(scene, home);
}

}  // namespace fairo
