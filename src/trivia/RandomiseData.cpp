#include "trivia/RandomiseData.h"

#include <utility>

#include "engine/core/Random.h"

namespace fairo {

void RandomiseData(std::vector<Question>& questions, engine::Random& random) {
    for (int i = 0; i < static_cast<int>(questions.size()); ++i) {
        // Range(0, 0) is 0: the first position swaps with itself.
        const int j = random.Range(0, i);
        std::swap(questions[i], questions[j]);
    }
}

}  // namespace fairo
