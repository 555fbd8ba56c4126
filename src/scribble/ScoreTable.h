// The match's score table: player names to scores, in the order they were added, each name
// once. A player named like one already listed is listed with blanks after the name, one more
// for every earlier namesake, so that two, three or more namesakes each keep a line.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fairo {

using ScoreTable = std::vector<std::pair<std::string, int>>;

void AddScore(ScoreTable& table, std::string name, int score);
// The score listed under exactly this key, if any.
const int* FindScore(const ScoreTable& table, const std::string& name);

}  // namespace fairo
