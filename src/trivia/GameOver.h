// The results of a round: a cheer or a groan, the running total and the right answers counted,
// with controls to play again or go back to the hub.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class Label;
}

namespace fairo {

class TriviaController;

class GameOver : public engine::Component {
  public:
    // A total below this earns "OOPS!" rather than "GOOD JOB!".
    static constexpr int kGoodScores = 40;

    engine::Weak<TriviaController> controller;
    engine::Weak<engine::Label> ExpressionText;
    engine::Weak<engine::Label> CorrectQuestionsText;
    engine::Weak<engine::Label> ScoresText;

    void ShowScreen(int scores, const std::string& text);
    void OnClickPlayAgain();
    void OnClickHome();
};

}  // namespace fairo
