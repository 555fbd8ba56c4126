#include <string>

#include "account/FairoScenes.h"
#include "account/Games.h"
#include "engine/core/Runtime.h"
#include "leaderboard/LeaderBoardHandeler.h"
#include "leaderboard/LeaderboardScenes.h"
#include "leaderboard/SceneWidgets.h"
#include "leaderboard/ScoreTableHandler.h"

namespace fairo {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using namespace widgets;

constexpr int kTableRows = 10;

void BuildProfile(engine::Scene& scene, LeaderBoardHandeler& board) {
    SceneObject& profile = At(scene, "Profile", nullptr, {500, 200}, 100);
    auto& card = profile.AddComponent<engine::Image>();
    card.color = kTeal;
    card.cornerRadius = 24;
    board.userName = engine::WeakRef(
        TextAt(scene, "userName", &profile, {460, 44}, {0, 70}, "", 30, Color::White(), true));
    TextAt(scene, "RankCaption", &profile, {150, 30}, {-160, 30}, "RANK", 20, Color::White());
    board.Rank = engine::WeakRef(
        TextAt(scene, "Rank", &profile, {150, 70}, {-160, -20}, "# -", 46, Color::White(), true));
    TextAt(scene, "TotalCaption", &profile, {280, 30}, {70, 30}, "TOTAL POINTS", 20,
           Color::White());
    board.TotalScoreText = engine::WeakRef(TextAt(scene, "TotalScoreText", &profile, {280, 60},
                                                  {70, -15}, "0", 40, Color::White(), true));
    board.RewardsText = engine::WeakRef(TextAt(scene, "RewardsText", &profile, {460, 36}, {0, -75},
                                               "", 22, Color::Rgb(255, 230, 160), true));
}

void BuildGameScores(engine::Scene& scene, LeaderBoardHandeler& board) {
    struct Game {
        Games game;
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
    SceneObject& grid = At(scene, "Scores", nullptr, {500, 180}, 310);
    for (int i = 0; i < 6; ++i) {
        const float x = i % 2 == 0 ? -126 : 126;
        SceneObject& cell = At(scene, std::string("Game") + std::to_string(i + 1), &grid, {244, 54},
                               (i / 2) * 62.0f, x);
        auto& image = cell.AddComponent<engine::Image>();
        image.color = Color::White();
        image.cornerRadius = 14;
        image.raycastTarget = false;
        TextAt(scene, "Caption", &cell, {140, 50}, {-45, 0},
               std::string(FactsOf(games[i].game).caption), 20, kInk, false, TextAlign::Left);
        board.*games[i].field =
            engine::WeakRef(TextAt(scene, games[i].label, &cell, {90, 50}, {70, 0}, "0", 24, kTeal,
                                   true, TextAlign::Right));
    }
}

void BuildTable(engine::Scene& scene, LeaderBoardHandeler& board) {
    Text(At(scene, "TopScorers", nullptr, {500, 34}, 500), "TOP SCORERS", 24, kInk, true);
    SceneObject& container = At(scene, "Container", nullptr, {500, 400}, 540);
    for (int i = 0; i < kTableRows; ++i) {
        SceneObject& row =
            At(scene, "Row" + std::to_string(i + 1), &container, {500, 38}, i * 40.0f);
        auto& stripe = row.AddComponent<engine::Image>();
        stripe.color = i % 2 == 0 ? Color::White() : Color::Rgb(220, 238, 235);
        stripe.raycastTarget = false;
        auto& handler = row.AddComponent<ScoreTableHandler>();
        TextAt(scene, "Position", &row, {50, 36}, {-220, 0}, std::to_string(i + 1), 20, kTeal,
               true);
        handler.userName = engine::WeakRef(TextAt(scene, "userName", &row, {300, 36}, {-35, 0}, "",
                                                  20, kInk, false, TextAlign::Left));
        handler.Score = engine::WeakRef(TextAt(scene, "Score", &row, {120, 36}, {180, 0}, "", 20,
                                               kInk, true, TextAlign::Right));
    }
    board.Container = container.Handle();
}

}  // namespace

void BuildLeaderBoardScene(engine::Scene& scene) {
    Cover(scene, "Background", kPaper).GetComponent<engine::Image>()->raycastTarget = false;
    SceneObject& root = scene.CreateObject("LeaderBoard");
    auto& board = root.AddComponent<LeaderBoardHandeler>();

    SceneObject& header = At(scene, "Header", nullptr, {540, 90}, 0);
    header.AddComponent<engine::Image>().color = kTeal;
    TextAt(scene, "Title", &header, {300, 50}, {}, "LEADERBOARD", 32, Color::White(), true);
    MakeButton(scene, Centred(scene, "OpenQuitScreen", &header, {90, 54}, {-210, 0}), "BACK",
               Color::White(), kTeal, On(board, &LeaderBoardHandeler::OpenQuitScreen));

    BuildProfile(scene, board);
    BuildGameScores(scene, board);
    BuildTable(scene, board);

    // Last, so that it lies above everything else.
    SceneObject& quit = Cover(scene, "QuitScreen", kShade);
    SceneObject& card = Card(scene, quit, {440, 280});
    TextAt(scene, "QuitText", &card, {400, 100}, {0, 55}, "Go back to the hub?", 30, kInk, true);
    MakeButton(scene, Centred(scene, "QuitYes", &card, {170, 70}, {-100, -75}), "YES", kTeal,
               Color::White(), On(board, &LeaderBoardHandeler::QuitYes));
    MakeButton(scene, Centred(scene, "QuitNo", &card, {170, 70}, {100, -75}), "NO", Color::White(),
               kTeal, On(board, &LeaderBoardHandeler::QuitNo));
    quit.SetActive(false);
    board.QuitScreen = quit.Handle();
}

void RegisterLeaderboardScenes(engine::Runtime& runtime, bool maintenanceControls) {
    runtime.RegisterScene(FairoScenes::LeaderBoard, BuildLeaderBoardScene);
    runtime.RegisterScene(FairoScenes::DailyRewards, [maintenanceControls](engine::Scene& scene) {
        BuildDailyRewardsScene(scene, maintenanceControls);
    });
}

}  // namespace fairo
