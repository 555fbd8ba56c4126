/*
 * Lays out the leaderboard screen in code and registers the builders of two scenes with the
 * runtime. BuildLeaderBoardScene creates the root object with its LeaderBoardHandeler first, then
 * passes that component to the profile, game score and table builders. Each builder creates its
 * widgets and stores in the handler weak references or a handle to those whose content changes
 * later. Fixed captions are created and not kept. The quit button and both answers of the
 * confirmation lead back to methods of the same handler.
 */
#include <string>

#include "account/FairoScenes.h"
#include "account/Games.h"
#include "account/Palettes.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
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
// The container in BuildTable is 400 high and rows step by 40, so ten rows just fill it; a larger
// count needs a taller container too.
constexpr int kTableRows = 10;

// Captions are fixed, while the name, rank, total and rewards labels go into the board's fields.
// Rank and total start with the placeholders "# -" and "0", which stay visible until new text is
// written; the name and rewards start without a text.
void BuildProfile(engine::Scene& scene, LeaderBoardHandeler& board) {
    SceneObject& profile = Panel(scene, {.name = "Profile", .size = {500, 200}, .top = 100},
                                 {.color = kLook.accent, .cornerRadius = 24});
    // Returns the label so that a caller can wrap it in a weak reference; the two captions ignore
    // the result. Capturing by reference is fine because the lambda is used only inside this
    // function.
    auto text = [&](std::string name, Vec2 size, Vec2 offset, TextStyle style) -> engine::Label& {
        return Text(scene,
                    {.name = std::move(name), .parent = &profile, .size = size, .offset = offset},
                    std::move(style));
    };
    const Color white = Color::White();
    board.userName = engine::WeakRef(
        text("userName", {460, 44}, {0, 70}, {.fontSize = 30, .color = white, .bold = true}));
    text("RankCaption", {150, 30}, {-160, 30}, {.text = "RANK", .fontSize = 20, .color = white});
    board.Rank =
        engine::WeakRef(text("Rank", {150, 70}, {-160, -20},
                             {.text = "# -", .fontSize = 46, .color = white, .bold = true}));
    text("TotalCaption", {280, 30}, {70, 30},
         {.text = "TOTAL POINTS", .fontSize = 20, .color = white});
    board.TotalScoreText =
        engine::WeakRef(text("TotalScoreText", {280, 60}, {70, -15},
                             {.text = "0", .fontSize = 40, .color = white, .bold = true}));
    board.RewardsText =
        engine::WeakRef(text("RewardsText", {460, 36}, {0, -75},
                             {.fontSize = 22, .color = Color::Rgb(255, 230, 160), .bold = true}));
}

// Driven by a table: each entry ties a game to the name of its score label and to the handler
// field that will refer to it, while the caption comes from FactsOf.
void BuildGameScores(engine::Scene& scene, LeaderBoardHandeler& board) {
    struct Game {
        Games game;
        const char* label;
        // A pointer to member, so that one loop can fill a different field of the handler for each
        // game.
        engine::Weak<engine::Label> LeaderBoardHandeler::*field;
    };
    // The order here is the order on screen, left to right and then down. The loop below counts to
    // 6, so its bound has to change together with the number of entries.
    const Game games[] = {
        {Games::Trivia, "TriviaScoreText", &LeaderBoardHandeler::TriviaScoreText},
        {Games::VeduRodo, "HeroScoreText", &LeaderBoardHandeler::HeroScoreText},
        {Games::VideoBooth, "VideoScoreText", &LeaderBoardHandeler::VideoScoreText},
        {Games::Scribble, "ScribbleScoreText", &LeaderBoardHandeler::ScribbleScoreText},
        {Games::Zador, "ZadOrScoreText", &LeaderBoardHandeler::ZadOrScoreText},
        {Games::LuckyDraw, "LuckyDrawScoreText", &LeaderBoardHandeler::LuckyDrawScoreText},
    };
    SceneObject& grid = Widget(scene, {.name = "Scores", .size = {500, 180}, .top = 310});
    for (int i = 0; i < 6; ++i) {
        // Two columns and three rows. Cells 244 wide, centred at -126 and 126, leave a gap of 8
        // between them. Integer division gives the row: i = 3 lands in the right column at top 62,
        // and the last pair at 124 ends at 178, inside the grid's 180.
        SceneObject& cell = Panel(scene,
                                  {.name = std::string("Game") + std::to_string(i + 1),
                                   .parent = &grid,
                                   .size = {244, 54},
                                   .offset = {i % 2 == 0 ? -126.0f : 126.0f, 0},
                                   .top = (i / 2) * 62.0f},
                                  {.cornerRadius = 14});
        cell.GetComponent<engine::Image>()->raycastTarget = false;
        Text(scene, {.name = "Caption", .parent = &cell, .size = {140, 50}, .offset = {-45, 0}},
             {.text = std::string(FactsOf(games[i].game).caption),
              .fontSize = 20,
              .color = kLook.ink,
              .align = TextAlign::Left});
        // Member access and indexing bind tighter than .*, so this reads as
        // board.*(games[i].field) and assigns the field chosen by the entry.
        board.*games[i].field = engine::WeakRef(Text(
            scene, {.name = games[i].label, .parent = &cell, .size = {90, 50}, .offset = {70, 0}},
            {.text = "0",
             .fontSize = 24,
             .color = kLook.accent,
             .bold = true,
             .align = TextAlign::Right}));
    }
}

// The board receives only the container; each row's labels are held by the ScoreTableHandler on
// that row, so reaching a row's texts goes through the container's children.
void BuildTable(engine::Scene& scene, LeaderBoardHandeler& board) {
    Text(Widget(scene, {.name = "TopScorers", .size = {500, 34}, .top = 500}),
         {.text = "TOP SCORERS", .fontSize = 24, .color = kLook.ink, .bold = true});
    SceneObject& container = Widget(scene, {.name = "Container", .size = {500, 400}, .top = 540});
    for (int i = 0; i < kTableRows; ++i) {
        // Rows 38 high at steps of 40 leave a gap of 2; the tenth starts at 360 and ends at 398.
        // Even indexes are white and odd ones tinted, so neighbouring rows differ.
        SceneObject& row =
            Panel(scene,
                  {.name = "Row" + std::to_string(i + 1),
                   .parent = &container,
                   .size = {500, 38},
                   .top = i * 40.0f},
                  {.color = i % 2 == 0 ? Color::White() : Color::Rgb(220, 238, 235)});
        row.GetComponent<engine::Image>()->raycastTarget = false;
        auto& handler = row.AddComponent<ScoreTableHandler>();
        // Defined inside the loop because it captures the current row as the parent of its labels.
        auto text = [&](std::string name, Vec2 size, float x, TextStyle style) -> engine::Label& {
            return Text(scene,
                        {.name = std::move(name), .parent = &row, .size = size, .offset = {x, 0}},
                        std::move(style));
        };
        // The position is fixed by the row's index, 1 to 10, so no reference to this label is
        // kept.
        text("Position", {50, 36}, -220,
             {.text = std::to_string(i + 1), .fontSize = 20, .color = kLook.accent, .bold = true});
        handler.userName =
            engine::WeakRef(text("userName", {300, 36}, -35,
                                 {.fontSize = 20, .color = kLook.ink, .align = TextAlign::Left}));
        handler.Score = engine::WeakRef(
            text("Score", {120, 36}, 180,
                 {.fontSize = 20, .color = kLook.ink, .bold = true, .align = TextAlign::Right}));
    }
    board.Container = container.Handle();
}

}  // namespace

void BuildLeaderBoardScene(engine::Scene& scene) {
    BuildBoardBackground(scene);
    SceneObject& root = scene.CreateObject("LeaderBoard");
    // Created before the header and the confirmation because their callbacks are bound to this
    // component.
    auto& board = root.AddComponent<LeaderBoardHandeler>();

    BuildBoardHeader(scene, {.text = "LEADERBOARD", .fontSize = 32}, 300,
                     On(board, &LeaderBoardHandeler::OpenQuitScreen));

    BuildProfile(scene, board);
    BuildGameScores(scene, board);
    BuildTable(scene, board);
    board.QuitScreen = BackToHubConfirmation(scene, On(board, &LeaderBoardHandeler::QuitYes),
                                             On(board, &LeaderBoardHandeler::QuitNo))
                           .Handle();
}

void RegisterLeaderboardScenes(engine::Runtime& runtime, bool maintenanceControls) {
    runtime.RegisterScene(FairoScenes::LeaderBoard, BuildLeaderBoardScene);
    // The flag is captured by value, since the builder may run after this function has returned
    // and its parameter is gone.
    runtime.RegisterScene(FairoScenes::DailyRewards, [maintenanceControls](engine::Scene& scene) {
        BuildDailyRewardsScene(scene, maintenanceControls);
    });
}

}  // namespace fairo
