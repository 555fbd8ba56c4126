// The quiz's shuffle: for each position i, a partner j drawn from 0 to i - 1 (0 when i is 0)
// swaps places with it. Every question leaves its place once the bank has two or more.
#pragma once

#include <vector>

#include "trivia/Question.h"

namespace engine {
class Random;
}

namespace fairo {

void RandomiseData(std::vector<Question>& questions, engine::Random& random);

}  // namespace fairo
