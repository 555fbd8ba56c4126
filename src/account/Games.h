// The six mini-games and the facts about each that the app and its reports share: the name the
// server answers in "game_name", the account store key of the device's counter, the caption
// people read on the leaderboard, and the "games" number of a score submission (the value plus
// one). Also the total of the six counters that the hub and the leaderboard show.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "account/FairoConstants.h"

namespace fairo {

enum class Games {
    Trivia = 0,
    VeduRodo = 1,
    VideoBooth = 2,
    Scribble = 3,
    Zador = 4,
    LuckyDraw = 5
};

struct GameFacts {
    Games game;
    // The enumerator's own name, as replies name the game; compared exactly.
    std::string_view name;
    std::string_view storeKey;
    std::string_view caption;
    int wireNumber;
};

inline constexpr GameFacts kGames[] = {
    {Games::Trivia, "Trivia", FairoConstants::TriviaScores, "Trivia", 1},
    {Games::VeduRodo, "VeduRodo", FairoConstants::VeduRodoScores, "Vedu Rodo", 2},
    {Games::VideoBooth, "VideoBooth", FairoConstants::VideoBoothScores, "Video Booth", 3},
    {Games::Scribble, "Scribble", FairoConstants::ScribbleScores, "Scribble", 4},
    {Games::Zador, "Zador", FairoConstants::ZadOrRaravErScores, "Zad Or", 5},
    {Games::LuckyDraw, "LuckyDraw", FairoConstants::LuckyDrawScores, "Lucky Draw", 6},
};

inline constexpr std::size_t kGameCount = std::size(kGames);

// A game's value is its row, and its wire number the value plus one.
static_assert([] {
    for (std::size_t i = 0; i < kGameCount; ++i)
        if (static_cast<std::size_t>(kGames[i].game) != i ||
            kGames[i].wireNumber != static_cast<int>(i) + 1)
            return false;
    return true;
}());

constexpr const GameFacts& FactsOf(Games game) {
    return kGames[static_cast<std::size_t>(game)];
}

constexpr int WireNumber(Games game) {
    return FactsOf(game).wireNumber;
}

constexpr std::string_view GameName(Games game) {
    return FactsOf(game).name;
}

constexpr std::optional<Games> GameFromName(std::string_view name) {
    for (const GameFacts& facts : kGames)
        if (facts.name == name)
            return facts.game;
    return std::nullopt;
}

// The sum of per-game counters as the hub and the leaderboard show it and "TotalScoreText"
// stores it: added in 64 bits and held to the store's integer range, so that large counters
// stop at the limit instead of wrapping round to a negative total.
constexpr int TotalScore(std::span<const int> scores) {
    std::int64_t total = 0;
    for (const int score : scores) total += score;
    return static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
}

}  // namespace fairo
