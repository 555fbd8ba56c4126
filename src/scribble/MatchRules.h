// The rules of a turn that every client applies alike: how the word is shown to the guessers,
// when a guess is right and what it earns.
#pragma once

#include <string>

namespace fairo {

// Each blank of the word as two blanks, every other character as "_ ": "ice cream" gives
// "_ _ _   _ _ _ _ _ ".
std::string BlankedWord(const std::string& word);
// The same text once both are lower-cased; blanks count, so a trailing one makes it wrong.
bool IsRightGuess(const std::string& word, const std::string& guess);
// Points of a right guess with this many whole seconds left: 100 for the whole turn, rounded
// to the nearest point (44 s: 98, 1 s: 2, 0 s: 0).
int GuessPoints(int secondsLeft);

}  // namespace fairo
