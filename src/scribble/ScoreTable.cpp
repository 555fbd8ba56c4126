/*
 * Finds names by a linear search, which leaves the insertion order alone.
 */
#include "scribble/ScoreTable.h"

#include <algorithm>

namespace fairo {

const int* FindScore(const ScoreTable& table, const std::string& name) {
    const auto it = std::ranges::find(table, name, &ScoreTable::value_type::first);
    // Points into the vector, so a later AddScore may invalidate it.
    return it == table.end() ? nullptr : &it->second;
}

void AddScore(ScoreTable& table, std::string name, int score) {
    while (FindScore(table, name)) name += ' ';
    table.emplace_back(std::move(name), score);
}

}  // namespace fairo
