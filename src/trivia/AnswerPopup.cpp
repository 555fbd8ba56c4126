/*
 * Fills the verdict panel from the outcome it is handed and, on the next control, gives the flow
 * back to the controller.
 */
#include "trivia/AnswerPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "trivia/TriviaController.h"

namespace fairo {

void AnswerPopup::Show(bool right, const std::string& rightAnswer) {
    if (engine::Image* image = backGround.Get())
        image->texture = right ? currentSprite : wrongSprite;
    SetText(ExpressionText, right ? "GOOD JOB!" : "SORRY!");
    SetText(NotificationText, right ? "Your Answer is" : "The Correct Answer is");
    SetText(CorrectAnswerText, right ? "CORRECT" : rightAnswer);
}

void AnswerPopup::OnClickNext() {
    // Hidden before MoveOn, which opens the next question or the results straight away.
    Object().SetActive(false);
    if (TriviaController* c = controller.Get())
        c->MoveOn();
}

}  // namespace fairo
