/*
 * Works only on its arguments: the match controller supplies the word, guess and seconds left, and
 * keeps the scores.
 */
#include "scribble/MatchRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "scribble/ScribbleConstants.h"

namespace fairo {

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string BlankedWord(const std::string& word) {
    std::string blanked;
    for (const char c : word) blanked += c == ' ' ? "  " : "_ ";
    return blanked;
}

bool IsRightGuess(const std::string& word, const std::string& guess) {
    return !word.empty() && Lower(word) == Lower(guess);
}

int GuessPoints(int secondsLeft) {
    // Divided as floats, since integer division would give 0 for anything short of a full turn.
    const float share =
        static_cast<float>(secondsLeft) / static_cast<float>(ScribbleConstants::MAX_TIME_TO_GUESS);
    return static_cast<int>(std::lround(share * ScribbleConstants::MAX_SCORES));
}

}  // namespace fairo
