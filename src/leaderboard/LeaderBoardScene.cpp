/*
 * Builds the leaderboard scene and registers it together with the voucher scene.
 * BuildLeaderBoardScene creates the LeaderBoardHandeler first, since the header's button and the
 * three column builders bind to it. The builders place their blocks once for portrait and once for
 * landscape. BuildProfile and BuildGameScores hand the board weak references to the labels it
 * writes later, while BuildTable hands it the container of rows that it walks when the top scorers
 * arrive.
 */
#include <string>

#include "account/FairoScenes.h"
#include "account/Games.h"
#include "account/Palettes.h"
#include "engine/core/Runtime.h"
#include "engine/net/BusyIndicator.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetBuilders.h"
#include "leaderboard/BoardFrame.h"
#include "leaderboard/LeaderBoardHandeler.h"
#include "leaderboard/LeaderboardScenes.h"
#include "leaderboard/ScoreTableHandler.h"

namespace fairo {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using engine::Vec2;
using namespace engine::widgets;

constexpr const engine::Palette& kLook = kBoothPalette;
// Also sets the height of the scrolled content: 10 rows of 40 make 400, which the list can hold at
// 410 high in portrait and 400 in landscape.
constexpr int kTableRows = 10;
constexpr float kRowPitch = 40;
// The centres of the landscape layout's two columns, off the middle.
constexpr float kLeftColumn = -240;
// Blocks 440 wide centred at -240 and 240 span -460 to -20 and 20 to 460, which leaves a gap of 40
// and fits the 960 wide landscape body.
constexpr float kRightColumn = 240;

// Portrait: the profile, the game scores and the top scorers in one column. Landscape: the
// profile and the game scores on the left, the top scorers on the right.
struct Column {
    SceneObject& body;
    engine::OrientationLayout& layout;
};

void BuildProfile(engine::Scene& scene, Column column, LeaderBoardHandeler& board) {
    SceneObject& profile =
        Widget(scene, column.layout, "Profile", column.body, HangFromTop({500, 200}, 10),
               HangFromTop({440, 200}, 10, kLeftColumn));
    auto& card = profile.AddComponent<engine::Image>();
    card.color = kLook.accent;
    card.cornerRadius = 24;
    // The return type is spelled out because plain deduction would drop the reference, and the
    // weak references below must be to the label in the scene.
    auto text = [&](std::string name, Vec2 size, Vec2 offset, TextStyle style) -> engine::Label& {
        return Text(scene,
                    {.name = std::move(name), .parent = &profile, .size = size, .offset = offset},
                    std::move(style));
    };
    const Color white = Color::White();
    board.userName = engine::WeakRef(
        text("userName", {400, 44}, {0, 70}, {.fontSize = 30, .color = white, .bold = true}));
    text("RankCaption", {140, 30}, {-140, 30}, {.text = "RANK", .fontSize = 20, .color = white});
    board.Rank =
        engine::WeakRef(text("Rank", {140, 70}, {-140, -20},
                             {.text = "# -", .fontSize = 46, .color = white, .bold = true}));
    text("TotalCaption", {260, 30}, {70, 30},
         {.text = "TOTAL POINTS", .fontSize = 20, .color = white});
    board.TotalScoreText =
        engine::WeakRef(text("TotalScoreText", {260, 60}, {70, -15},
                             {.text = "0", .fontSize = 40, .color = white, .bold = true}));
    // Has no starting text here, because the board's OnStart writes the voucher line.
    board.RewardsText =
        engine::WeakRef(text("RewardsText", {400, 36}, {0, -75},
                             {.fontSize = 22, .color = Color::Rgb(255, 230, 160), .bold = true}));
}

void BuildGameScores(engine::Scene& scene, Column column, LeaderBoardHandeler& board) {
    struct Game {
        Games game;
        // Name of the score's object in the scene; the visible caption comes from FactsOf.
        const char* label;
        engine::Weak<engine::Label> LeaderBoardHandeler::*field;
    };
    const Game games[] = {
        {Games::Trivia, "TriviaScoreText", &LeaderBoardHandeler::TriviaScoreText},
        {Games::VeduRodo, "HeroScoreText", &LeaderBoardHandeler::HeroScoreText},
        {Games::VideoBooth, "VideoScoreText", &LeaderBoardHandeler::VideoScoreText},
        {Games::Scribble, "ScribbleScoreText", &LeaderBoardHandeler::ScribbleScoreText},
        {Games::Zador, "ZadOrScoreText", &LeaderBoardHandeler::ZadOrScoreText},
        {Games::LuckyDraw, "LuckyDrawScoreText", &LeaderBoardHandeler::LuckyDrawScoreText},
    };
    SceneObject& grid =
        Widget(scene, column.layout, "Scores", column.body, HangFromTop({440, 180}, 220),
               HangFromTop({440, 180}, 225, kLeftColumn));
    // The bound must match the length of games. For i = 3 the column is 3 % 2 = 1 and the row 3 /
    // 2 = 1, so x is 111 and top is 62. The third row ends at 2 * 62 + 54 = 178, inside the grid's
    // 180.
    for (int i = 0; i < 6; ++i) {
        SceneObject& cell = Panel(scene,
                                  {.name = std::string("Game") + std::to_string(i + 1),
                                   .parent = &grid,
                                   .size = {214, 54},
                                   .offset = {i % 2 == 0 ? -111.0f : 111.0f, 0},
                                   .top = (i / 2) * 62.0f},
                                  {.cornerRadius = 14});
        // The unchecked pointer relies on Panel adding an Image to the cell.
        cell.GetComponent<engine::Image>()->raycastTarget = false;
        Text(scene, {.name = "Caption", .parent = &cell, .size = {134, 50}, .offset = {-29, 0}},
             {.text = std::string(FactsOf(games[i].game).caption),
              .fontSize = 20,
              .color = kLook.ink,
              .align = TextAlign::Left});
        board.*games[i].field = engine::WeakRef(Text(
            scene, {.name = games[i].label, .parent = &cell, .size = {56, 50}, .offset = {69, 0}},
            {.text = "0",
             .fontSize = 24,
             .color = kLook.accent,
             .bold = true,
             .align = TextAlign::Right}));
    }
}

void BuildTable(engine::Scene& scene, Column column, LeaderBoardHandeler& board) {
    Text(Widget(scene, column.layout, "TopScorers", column.body, HangFromTop({500, 34}, 410),
                HangFromTop({440, 34}, 10, kRightColumn)),
         {.text = "TOP SCORERS", .fontSize = 24, .color = kLook.ink, .bold = true});
    // The rows scroll inside the list when the window is too low for all of them.
    SceneObject& list =
        Widget(scene, column.layout, "ScoreList", column.body, HangFromTop({500, 410}, 450),
               HangFromTop({440, 400}, 46, kRightColumn));
    auto& view = list.AddComponent<engine::ScrollView>();
    SceneObject& container = scene.CreateObject("Container", &list);
    auto& content = container.AddComponent<engine::UiRect>();
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    // The anchors pin the content to the top edge at full width, and this offset puts its lower
    // edge 40 * 10 = 400 below that edge.
    content.offsetMin = {0, -kRowPitch * kTableRows};
    view.content = container.Handle();
    for (int i = 0; i < kTableRows; ++i) {
        // OnTopScorers hands out entries in the order of the container's children, so the rows
        // must be created from the top down.
        SceneObject& row = scene.CreateObject("Row" + std::to_string(i + 1), &container);
        auto& rect = row.AddComponent<engine::UiRect>();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        // For i = 2 the row runs from -80 down to -118: 38 high on a pitch of 40, which leaves a
        // gap of 2.
        rect.offsetMin = {0, -kRowPitch * static_cast<float>(i) - 38};
        rect.offsetMax = {0, -kRowPitch * static_cast<float>(i)};
        auto& stripe = row.AddComponent<engine::Image>();
        stripe.color = i % 2 == 0 ? Color::White() : Color::Rgb(220, 238, 235);
        stripe.raycastTarget = false;
        auto& handler = row.AddComponent<ScoreTableHandler>();
        // The position and the name keep to the row's left edge, the score to its right.
        auto text = [&](std::string name, Vec2 anchor, Vec2 size, float x,
                        TextStyle style) -> engine::Label& {
            return Text(scene,
                        {.name = std::move(name),
                         .parent = &row,
                         .anchor = anchor,
                         .size = size,
                         .offset = {x, 0}},
                        std::move(style));
        };
        // With centres 30 and 185 from the left and 65 from the right, a 440 wide row holds the
        // position at 5 to 55, the name at 65 to 305 and the score at 320 to 430, so none overlap.
        const Vec2 left{0, 0.5f};
        // The number is fixed by the row and not given to the handler, so it stays when the row is
        // cleared.
        text("Position", left, {50, 36}, 30,
             {.text = std::to_string(i + 1), .fontSize = 20, .color = kLook.accent, .bold = true});
        handler.userName =
            engine::WeakRef(text("userName", left, {240, 36}, 185,
                                 {.fontSize = 20, .color = kLook.ink, .align = TextAlign::Left}));
        handler.Score = engine::WeakRef(
            text("Score", {1, 0.5f}, {110, 36}, -65,
                 {.fontSize = 20, .color = kLook.ink, .bold = true, .align = TextAlign::Right}));
    }
    board.Container = container.Handle();
}

}  // namespace

void BuildLeaderBoardScene(engine::Scene& scene) {
    BuildBoardBackground(scene);
    SceneObject& root = scene.CreateObject("LeaderBoard");
    auto& board = root.AddComponent<LeaderBoardHandeler>();

    BuildBoardHeader(scene, {.text = "LEADERBOARD", .fontSize = 32}, 300,
                     On(board, &LeaderBoardHandeler::OpenQuitScreen));

    SceneObject& below = BelowTop(scene, "Body", nullptr, kBoardHeaderHeight);
    auto& layout = below.AddComponent<engine::OrientationLayout>();
    // Centred in both layouts. A height of 870 holds the portrait column, whose list ends at 450 +
    // 410 = 860, and 450 holds the landscape one, whose list ends at 46 + 400 = 446.
    SceneObject& body = Widget(scene, layout, "Column", below, {{0.5f, 0.5f}, {540, 870}, {}},
                               {{0.5f, 0.5f}, {960, 450}, {}});
    const Column column{body, layout};
    BuildProfile(scene, column, board);
    BuildGameScores(scene, column, board);
    BuildTable(scene, column, board);
    // The board keeps a handle to this one object so that its quit methods can show and hide it
    // and the back key can test whether it is shown.
    board.QuitScreen = BackToHubConfirmation(scene, On(board, &LeaderBoardHandeler::QuitYes),
                                             On(board, &LeaderBoardHandeler::QuitNo))
                           .Handle();
    AddBusyIndicator(scene);
}

void RegisterLeaderboardScenes(engine::Runtime& runtime, bool maintenanceControls) {
    runtime.RegisterScene(FairoScenes::LeaderBoard, BuildLeaderBoardScene);
    // The flag is captured by value, because the runtime keeps the builder and can run it after
    // this call has returned.
    runtime.RegisterScene(FairoScenes::DailyRewards, [maintenanceControls](engine::Scene& scene) {
        BuildDailyRewardsScene(scene, maintenanceControls);
    });
}

}  // namespace fairo
