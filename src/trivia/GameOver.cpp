/*
 * Shows the figures the controller passes in, then either starts a new round through it or leaves
 * for the home scene.
 */
#include "trivia/GameOver.h"

#include "account/FairoScenes.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Label.h"
#include "trivia/TriviaController.h"

namespace fairo {

void GameOver::ShowScreen(int scores, const std::string& text) {
    // The total carries over from earlier rounds, so it does not judge this round alone: 40 is
    // cheered, 39 is not.
    if (engine::Label* label = ExpressionText.Get())
        label->text = scores >= kGoodScores ? "GOOD JOB!" : "OOPS!";
    if (engine::Label* label = ScoresText.Get())
        label->text = std::to_string(scores);
    if (engine::Label* label = CorrectQuestionsText.Get())
        label->text = text;
}

void GameOver::OnClickPlayAgain() {
    Object().SetActive(false);
    if (TriviaController* c = controller.Get())
        c->OpenQuestionScreen();
}

void GameOver::OnClickHome() {
    Object().SetActive(false);
    GetRuntime().LoadScene(FairoScenes::Home);
}

}  // namespace fairo
