/*
 * Builds the hub scene once, in code: a world-space map of booths seen by a draggable camera, and
 * a screen-space layer holding the top bar, booth popups, locked message, questions, settings and
 * quit dialog. BuildHomeScene creates the map logic and the hub controller first, then hands them
 * to the helpers, which fill in the handles, labels and click handlers the two work through. The
 * table kBooths drives both the map sprites and the popups, and the two sides are matched by row
 * position alone. After building, control passes to LevelSelectionLogic, CameraControls and
 * HomeScreenController.
 */
#include "account/HomeScene.h"

#include <functional>
#include <string>

#include "account/AccountStore.h"
#include "account/CameraControls.h"
#include "account/FAQRow.h"
#include "account/GuestMode.h"
#include "account/HomeScreenController.h"
#include "account/LevelSelectionLogic.h"
#include "account/Palettes.h"
#include "engine/core/Runtime.h"
#include "engine/net/BusyIndicator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/QuitConfirmation.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetBuilders.h"

namespace fairo {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace engine::widgets;

// Every builder here takes its named colours through this alias, so the hub can change palette in
// one place. It is a reference, so the palette is not copied.
constexpr const engine::Palette& kLook = kHubPalette;

// One row makes one booth on the map and one popup with its Play button. The id only forms object
// names ("Booth.ZadOr", "Popup.ZadOr"); what Play does is decided by launch alone, so an id need
// not equal a scene name: "DailyRewards" here, "Daily Rewards" in FairoScenes.
struct BoothInfo {
    const char* id;  // the object is "Booth." + id
    const char* texture;
    const char* title;
    const char* blurb;
    Vec3 position;  // on the map, world units
    // A pointer to member rather than a bound call, because the table is constant and exists
    // before any controller does; BuildPopups joins it to the controller.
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

// In world units, centred on the origin: x runs from -7 to 7 and y from -14 to 14. Booth positions
// and the camera limits both rest on this; the lowest booth, at y -11.2 and 2.64 tall, ends at
// -12.52, still inside.
constexpr Vec2 kMapSize{14, 28};
// Two columns by four rows cut the 14 by 28 map into square tiles of 7 by 7. The counts also set
// how much of the picture each tile shows, so they can change without touching the loop.
constexpr int kGroundColumns = 2;
constexpr int kGroundRows = 4;
// Neighbouring rows of booths are 3.6 apart, so a height of 2.64 leaves 0.96 between them.
constexpr Vec2 kBoothSize{3, 2.64f};
// Slightly larger than the booth it is centred on, so a rim shows around it: 0.2 at each side,
// 0.18 above and below.
constexpr Vec2 kHighlightSize{3.4f, 3};
constexpr Vec2 kLockSize{1.1f, 1.1f};
// The first popup's LevelIndex; the map opens popup LevelIndex minus 3.
constexpr int kFirstLevelIndex = 3;
// The top bar's height in reference pixels; the map is seen below it.
constexpr float kTopBarHeight = 110;

// Shown in this order, at a fixed 150 reference pixels each and without scrolling. Four entries
// run from 100 to 700 below the panel's top, and the Close button takes the lowest 92, so a
// further entry needs 150 more of panel height.
const std::pair<const char*, const char*> kQuestions[] = {
    {"How do I earn points?",
     "Play the activities on the map. Each booth counts its own points and reports them to the "
     "event server."},
    {"When does my total change?",
     "The total on the hub is refreshed when you sign in, when you come back from a booth and "
     "when you open the leaderboard."},
    {"When can I claim a voucher?", "Once a day at the lucky draw booth, on each day of the fair."},
    {"What can a guest play?",
     "Guests can try Vedu Rodo and Zad Or. Sign in with your event account to open every booth."},
};

// The hub's controls: a rounded fill with a white caption.
ButtonStyle HubButton(std::string caption, engine::Color fill, float fontSize = 26) {
    return {.caption = std::move(caption),
            .fill = fill,
            .fontSize = fontSize,
            .cornerRadius = 14,
            .captionName = "Caption",
            .captionInset = 0};
}

// Creates the ground and the booths, and appends one levelList entry per booth in kBooths order.
// The booths are children of the ground object, which stays at the origin, so their table
// positions can be read as world positions.
void BuildMap(engine::Scene& scene, LevelSelectionLogic& map) {
    // The ground is drawn in tiles cut from one picture: quads much larger than the screen
    // show texture seams along their diagonal.
    SceneObject& ground = scene.CreateObject("Map");
    const Vec2 tile{kMapSize.x / kGroundColumns, kMapSize.y / kGroundRows};
    for (int row = 0; row < kGroundRows; ++row)
        for (int column = 0; column < kGroundColumns; ++column) {
            // Half a tile is added because a sprite is placed by its centre. Row 0, column 0 lands
            // at (-3.5, -10.5), the lower left; row 3, column 1 at (3.5, 10.5), the upper right.
            const Vec3 centre{-kMapSize.x / 2 + tile.x * (column + 0.5f),
                              -kMapSize.y / 2 + tile.y * (row + 0.5f), 0};
            SceneObject& part = Sprite(scene, "Ground", &ground, centre,
                                       {.size = tile, .texture = "hub/map", .sortingOrder = 0});
            // Taken by reference so that the changes reach this tile's renderer. Each tile needs
            // values of its own, since they all name the same texture.
            auto& material = part.GetComponent<engine::QuadRenderer>()->GetMaterial();
            // Each tile shows half the picture's width and a quarter of its height.
            material.textureScale = {1.0f / kGroundColumns, 1.0f / kGroundRows};
            // The casts matter: whole-number division would give 0 for every row and column, and
            // all eight tiles would show the same piece. Row 3, column 1 gets the offset (0.5,
            // 0.75).
            material.textureOffset = {static_cast<float>(column) / kGroundColumns,
                                      static_cast<float>(row) / kGroundRows};
        }
    // Counted by index, not by element, because the index becomes part of the entry's LevelIndex.
    for (std::size_t i = 0; i < std::size(kBooths); ++i) {
        const BoothInfo& info = kBooths[i];
        SceneObject& booth =
            Sprite(scene, std::string("Booth.") + info.id, &ground, info.position,
                   {.size = kBoothSize, .texture = info.texture, .sortingOrder = 1});
        SceneObject& highlight =
            Sprite(scene, "Highlight", &booth, {0, 0, 0},
                   {.size = kHighlightSize, .texture = "hub/highlight", .sortingOrder = 2});
        // The highlight and the lock both start hidden; the map receives their handles below and
        // decides when they show.
        highlight.SetActive(false);
        // The map shows the lock, on the roof beside the banner, on a booth that guest mode keeps
        // closed.
        SceneObject& lock = Sprite(scene, "Lock", &booth, {1.05f, 0.8f, 0},
                                   {.size = kLockSize, .texture = "hub/lock", .sortingOrder = 3});
        lock.SetActive(false);
        LevelList entry;
        // LevelObject is the highlight, not the booth. The booth sprite itself goes in as
        // LevelUnlocked.
        entry.LevelObject = highlight.Handle();
        // Trivia gets 3, Flappy 4 and so on up to Scribble with 9; taking 3 off again gives the
        // position in level_popup. A booth inserted in the table shifts both sides together.
        entry.LevelIndex = kFirstLevelIndex + static_cast<int>(i);
        entry.levelSettings.LevelUnlocked = booth.Handle();
        entry.levelSettings.LevelLocked = lock.Handle();
        map.levelList.push_back(entry);
    }
}

// Sets up the view of the map. The camera and its controls must sit on the same object:
// CameraControls looks for the Camera beside it on start, and without one takes the view's extents
// as 0, which would let the view run past the map's edges.
void BuildCamera(engine::Scene& scene, LevelSelectionLogic& map) {
    SceneObject& object = scene.CreateObject("MainCamera");
    object.SetTag("MainCamera");
    // With a half-height of 7, y 7 puts the top of the view exactly on the map's top edge at 14,
    // which is also the upper limit CameraControls works out (14 - 7). A saved position replaces x
    // and y on start, while z stays at -10.
    object.GetTransform().SetPosition({0, 7, -10});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = 7;
    // The bar's height in pixels follows the widgets' scale at this screen size.
    const engine::Screen& screen = scene.GetRuntime().GetScreen();
    // Worked out once, from the screen size at the time the scene is built.
    const float bar = kTopBarHeight * engine::UiScale(screen.Width(), screen.Height());
    // The viewport is a fraction of the screen measured from the bottom, so the strip left out is
    // at the top. A bar of 110 pixels on a screen 1100 high leaves the map the lower 0.9.
    camera.viewport = {0, 0, 1, 1 - bar / static_cast<float>(screen.Height())};
    camera.backgroundColor = engine::Color::Rgb(0x78, 0xAE, 0x63);
    auto& controls = object.AddComponent<CameraControls>();
    // Only the width and height of this rectangle count, as CameraControls replaces it on start.
    controls.bounds = {-kMapSize.x / 2, -kMapSize.y / 2, kMapSize.x, kMapSize.y};
    // Despite the names, these are corners and not axes: sizeX is the lower left and sizeY the
    // upper right. Their middle must be the map's centre, here (0, 0), or the limits shift away
    // from the picture.
    controls.sizeX = {-kMapSize.x / 2, -kMapSize.y / 2};
    controls.sizeY = {kMapSize.x / 2, kMapSize.y / 2};
    // At 60 frames a second the map then moves as far as the finger does.
    controls.dragSpeed = 1;
    // Lets the controls stop dragging and wheel scrolling while the map is not interactable. Left
    // unset, they would move the view at all times.
    controls.map = engine::WeakRef(map);
}

// Builds the bar and gives the controller its name label, score label and settings control. The
// content depends on guest mode as stored at build time, so a change of mode shows only when the
// scene is built again.
void BuildTopBar(engine::Scene& scene, SceneObject& screen, HomeScreenController& home) {
    SceneObject& bar = Panel(scene,
                             {.name = "TopBar",
                              .parent = &screen,
                              .anchor = {0.5f, 1},
                              .size = {540, kTopBarHeight},
                              .offset = {0, -kTopBarHeight / 2}},
                             {.color = kLook.background});
    // Across the whole width, however wide the window.
    auto& band = *bar.GetComponent<engine::UiRect>();
    // Both anchors lie on the top edge and span the full width, so the height comes from the
    // offsets alone: from 110 below the edge up to the edge. This replaces the 540 width given to
    // Panel.
    band.anchorMin = {0, 1};
    band.anchorMax = {1, 1};
    band.offsetMin = {0, -kTopBarHeight};
    band.offsetMax = {0, 0};
    // Offsets are to a label's centre, so left edges have to be worked out: the name is 250 wide
    // at 145 and the points caption 80 wide at 60, and both start at 20. Alignment is forced to
    // the left here, whatever the caller's style says.
    auto text = [&](std::string name, Vec2 size, Vec2 offset, TextStyle style) -> engine::Label& {
        style.align = engine::TextAlign::Left;
        return Text(scene,
                    {.name = std::move(name),
                     .parent = &bar,
                     .anchor = {0, 0.5f},
                     .size = size,
                     .offset = offset},
                    std::move(style));
    };
    home.PlayerNameText = engine::WeakRef(text("PlayerNameText", {250, 40}, {145, 22},
                                               {.fontSize = 28, .color = kLook.ink, .bold = true}));
    // A guest has no name or points to show: the bar says which booths a guest can visit.
    if (InGuestMode(AccountStore(scene.GetRuntime())))
        text("GuestNote", {240, 90}, {140, 0},
             {.text = "Visiting as a guest: Vedu Rodo and Zad Or are open",
              .fontSize = 20,
              .color = kLook.muted});
    else
        text("PointsCaption", {80, 34}, {60, -22},
             {.text = "Points", .fontSize = 22, .color = kLook.muted});
    // Starts at 100 (185 less half of 170), just where the "Points" caption ends. This label and
    // the name label are made for guests too, so the controller's references are set in either
    // mode.
    home.scoreText = engine::WeakRef(text("scoreText", {170, 34}, {185, -22},
                                          {.fontSize = 26, .color = kLook.action, .bold = true}));
    home.Setting = MakeButton(scene,
                              {.name = "Setting",
                               .parent = &bar,
                               .anchor = {1, 0.5f},
                               .size = {124, 56},
                               .offset = {-216, 0}},
                              HubButton("Settings", kLook.accent, 22),
                              On(home, &HomeScreenController::OnClick))
                       .Object()
                       .Handle();
    // Its box ends 18 from the right edge and begins 142 from it; the settings control ends at
    // 154, which leaves 12 between the two.
    MakeButton(scene,
               {.name = "Logout",
                .parent = &bar,
                .anchor = {1, 0.5f},
                .size = {124, 56},
                .offset = {-80, 0}},
               HubButton("Sign out", kLook.action, 22),
               On(home, &HomeScreenController::OnClickLogout));
}

// A card where the booth popups show: a title, a few lines and, at its foot, how to close it.
SceneObject& PopupCard(engine::Scene& scene, SceneObject& screen, std::string name, float height,
                       std::string title, std::string about, std::string hint) {
    SceneObject& card = Panel(scene,
                              {.name = std::move(name),
                               .parent = &screen,
                               .anchor = {0.5f, 0},
                               .size = {500, height},
                               .offset = {0, 180}},
                              {.color = kLook.surface, .cornerRadius = 24});
    Text(scene,
         {.name = "Title",
          .parent = &card,
          .anchor = {0.5f, 1},
          .size = {460, 50},
          .offset = {0, -40}},
         {.text = std::move(title), .fontSize = 34, .color = kLook.accent, .bold = true});
    // Title and text hang from the card's top while the hint stands on its bottom, so the height
    // passed in decides the gap. The text ends 160 below the top, which on a 300 card leaves 140
    // beneath it for the Play button and the hint.
    Text(scene,
         {.name = "About",
          .parent = &card,
          .anchor = {0.5f, 1},
          .size = {440, 90},
          .offset = {0, -115}},
         {.text = std::move(about), .fontSize = 23, .color = kLook.ink});
    Text(scene,
         {.name = "Hint",
          .parent = &card,
          .anchor = {0.5f, 0},
          .size = {440, 26},
          .offset = {0, 22}},
         {.text = std::move(hint), .fontSize = 18, .color = kLook.muted});
    // Hidden until opened. Callers may still add children to the card afterwards, as BuildPopups
    // does with Play.
    card.SetActive(false);
    return card;
}

// Makes one card per booth. The cards must be appended in kBooths order with none left out,
// because the map finds a card by position; a skipped row would make every later booth open its
// neighbour's card.
void BuildPopups(engine::Scene& scene, SceneObject& screen, HomeScreenController& home) {
    for (const BoothInfo& info : kBooths) {
        SceneObject& popup = PopupCard(scene, screen, std::string("Popup.") + info.id, 300,
                                       info.title, info.blurb, "Tap anywhere else to close");
        // Fits between the text and the hint: its box covers 45 to 111 above the card's bottom,
        // the hint ends at 35 and the text stops at 140.
        MakeButton(scene,
                   {.name = "Play",
                    .parent = &popup,
                    .anchor = {0.5f, 0},
                    .size = {220, 66},
                    .offset = {0, 78}},
                   HubButton("Play", kLook.action), On(home, info.launch));
        home.level_popup.push_back(popup.Handle());
    }
}

// What a tap on a locked booth says.
void BuildLockedMessage(engine::Scene& scene, SceneObject& screen, HomeScreenController& home) {
    // One card serves every locked booth, so its text names no booth. It has no button, which is
    // why 230 is tall enough and why the hint does not say "anywhere else".
    home.LockedMessage = PopupCard(scene, screen, "LockedMessage", 230, "Locked for guests",
                                   "Guests can play Vedu Rodo and Zad Or. Sign in with your event "
                                   "account to open this booth.",
                                   "Tap anywhere to close")
                             .Handle();
}

// Panels below the top bar, so that the settings control stays in reach.
SceneObject& PanelBelowBar(engine::Scene& scene, std::string name, SceneObject& screen) {
    // Starts as a full cover; only the top edge is then pulled down by the bar's height, and the
    // other three stay on the screen's edges.
    SceneObject& panel = Cover(scene, std::move(name), kLook.background, &screen);
    panel.GetComponent<engine::UiRect>()->offsetMax = {0, -kTopBarHeight};
    return panel;
}

// A line of a panel below the bar, hanging from its top.
engine::Label& PanelText(engine::Scene& scene, SceneObject& panel, std::string name, Vec2 size,
                         float y, TextStyle style) {
    // The offset y is to the line's centre and negative going down: a title 60 high at -50 covers
    // 20 to 80 below the panel's top.
    return Text(scene,
                {.name = std::move(name),
                 .parent = &panel,
                 .anchor = {0.5f, 1},
                 .size = size,
                 .offset = {0, y}},
                std::move(style));
}

// Lays out the questions at fixed places. Space for each answer is reserved even while it is
// closed, so opening one never moves the rows below.
void BuildFaq(engine::Scene& scene, SceneObject& screen, HomeScreenController& home) {
    SceneObject& faq = PanelBelowBar(scene, "FAQPanel", screen);
    PanelText(scene, faq, "Title", {480, 60}, -50,
              {.text = "Questions", .fontSize = 36, .color = kLook.accent, .bold = true});
    // The upper edge of the current entry, measured from the panel's top; the row and its answer
    // are both placed from it.
    float top = -100;
    int number = 1;
    for (const auto& [question, answer] : kQuestions) {
        const std::string name = "Question" + std::to_string(number++);
        SceneObject& row = Panel(scene,
                                 {.name = name,
                                  .parent = &faq,
                                  .anchor = {0.5f, 1},
                                  .size = {490, 60},
                                  .offset = {0, top - 30}},
                                 {.color = kLook.surface, .cornerRadius = 12});
        auto& faqRow = row.AddComponent<FAQRow>();
        Text(scene, {.name = "Text", .parent = &row, .size = {410, 50}, .offset = {-25, 0}},
             {.text = question,
              .fontSize = 22,
              .color = kLook.ink,
              .bold = true,
              .align = engine::TextAlign::Left});
        faqRow.Arrow = Text(scene,
                            {.name = "Arrow",
                             .parent = &row,
                             .anchor = {1, 0.5f},
                             .size = {40, 40},
                             .offset = {-30, 0}},
                            {.text = "\u25BC", .fontSize = 22, .color = kLook.accent})
                           .Object()
                           .Handle();
        // A child of the panel, not of the row, as it lies below the row's box. The row covers 0
        // to 60 under the entry's top and the answer 62 to 146. FAQRow reaches it only through
        // this handle.
        faqRow.AnswerObject = PanelText(scene, faq, "Answer", {470, 84}, top - 104,
                                        {.text = answer,
                                         .fontSize = 22,
                                         .color = kLook.muted,
                                         .align = engine::TextAlign::Left})
                                  .Object()
                                  .Handle();
        // The listener holds a weak reference, so a click that arrives once the row's component is
        // gone does nothing instead of using a dangling pointer.
        row.AddComponent<engine::Button>().AddListener([weakRow = engine::WeakRef(faqRow)] {
            if (FAQRow* r = weakRow.Get())
                r->OnClickRow();
        });
        // 60 for the row, 2 of gap, 84 for the answer and 4 before the next entry.
        top -= 150;
    }
    MakeButton(scene,
               {.name = "CloseFAQ",
                .parent = &faq,
                .anchor = {0.5f, 0},
                .size = {220, 64},
                .offset = {0, 60}},
               HubButton("Close", kLook.accent), On(home, &HomeScreenController::CloseFAQ));
    // Built closed; the controller opens and closes the panel through the handle stored next.
    faq.SetActive(false);
    home.FAQPanel = faq.Handle();
}

// Builds the settings page below the top bar. It has no close button of its own: the bar's
// Settings control stays visible above it and, as the text tells the player, closes it again.
void BuildSettings(engine::Scene& scene, SceneObject& screen, HomeScreenController& home) {
    SceneObject& settings = PanelBelowBar(scene, "SettingPanel", screen);
    PanelText(scene, settings, "Title", {480, 60}, -50,
              {.text = "Settings", .fontSize = 36, .color = kLook.accent, .bold = true});
    PanelText(scene, settings, "About", {460, 120}, -150,
              {.text = "Drag the map to look around the fair, tap a booth to see what it offers, "
                       "then press Play. Press Settings again to close this page.",
               .fontSize = 24,
               .color = kLook.ink});
    MakeButton(scene,
               {.name = "FAQ",
                .parent = &settings,
                .anchor = {0.5f, 1},
                .size = {300, 66},
                .offset = {0, -280}},
               HubButton("Questions", kLook.accent), On(home, &HomeScreenController::OnClickFAQ));
    MakeButton(scene,
               {.name = "Quit",
                .parent = &settings,
                .anchor = {0.5f, 1},
                .size = {300, 66},
                .offset = {0, -370}},
               HubButton("Quit Fairo", kLook.action), On(home, &HomeScreenController::OnClick));
    settings.SetActive(false);
    home.SettingPanel = settings.Handle();
}

// Describes the dialog as data and leaves building it to QuitConfirmation. Unlike the hub's other
// overlays it is given no parent, so it does not hang under HubScreen.
void BuildQuitScreen(engine::Scene& scene, HomeScreenController& home) {
    // Texts are placed from the card's top and controls from its bottom. On the 300 high card the
    // text ends 150 down and the buttons begin 207 down, leaving 57 between them.
    const Place title{.name = "Title", .anchor = {0.5f, 1}, .size = {420, 50}, .offset = {0, -50}};
    const Place about{.name = "About", .anchor = {0.5f, 1}, .size = {420, 70}, .offset = {0, -115}};
    // The two buttons mirror each other about the middle: 180 wide at -100 and 100, so 20 stays
    // free between them and a tap on one is less likely to hit the other.
    const Place stay{
        .name = "QuitNo", .anchor = {0.5f, 0}, .size = {180, 66}, .offset = {-100, 60}};
    const Place leave{
        .name = "QuitYes", .anchor = {0.5f, 0}, .size = {180, 66}, .offset = {100, 60}};
    SceneObject& quit = QuitConfirmation(
        scene, {.name = "QuitScreen",
                .shade = kLook.shade,
                .cardName = "Dialog",
                .cardSize = {460, 300},
                .cardColor = kLook.surface,
                .texts = {{.place = title,
                           .style = {.text = "Leave Fairo?",
                                     .fontSize = 34,
                                     .color = kLook.accent,
                                     .bold = true}},
                          {.place = about,
                           .style = {.text = "Quitting the app also signs you out.",
                                     .fontSize = 24,
                                     .color = kLook.ink}}},
                .controls = {{.place = stay,
                              .style = HubButton("Stay", kLook.accent),
                              .onClick = On(home, &HomeScreenController::QuitNo)},
                             {.place = leave,
                              .style = HubButton("Quit", kLook.action),
                              .onClick = On(home, &HomeScreenController::QuitYes)}}});
    home.QuitScreen = quit.Handle();
}

}  // namespace

// Assembles the whole hub. The helpers only need the map, the controller and the HubScreen parent
// to exist before they run.
void BuildHomeScene(engine::Scene& scene) {
    // Set on the runtime's screen, not on this scene, so it is not tied to the life of the objects
    // built below.
    scene.GetRuntime().GetScreen().SetNeverSleep(true);
    // The map starts before the hub controller and before the camera: it hands the camera its
    // saved position, and the controller's labels come after the map is set up.
    SceneObject& hubObject = scene.CreateObject("HomeScreen");
    // This reference and the next are used until the end of the function, so they rely on
    // components staying in place while others are added.
    auto& map = hubObject.AddComponent<LevelSelectionLogic>();
    auto& home = hubObject.AddComponent<HomeScreenController>();

    // Fills the map's levelList, while BuildPopups fills the controller's level_popup. Neither
    // reads the other's list; they agree because both walk kBooths from the first row to the last.
    BuildMap(scene, map);
    BuildCamera(scene, map);

    // The common parent of the widgets built below, apart from the quit dialog and the busy
    // indicator.
    SceneObject& screen = Fill(scene, "HubScreen");
    BuildPopups(scene, screen, home);
    BuildLockedMessage(scene, screen, home);
    BuildFaq(scene, screen, home);
    BuildSettings(scene, screen, home);
    BuildTopBar(scene, screen, home);
    BuildQuitScreen(scene, home);
    AddBusyIndicator(scene);
}

}  // namespace fairo
