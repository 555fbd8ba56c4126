// The verdict after an answer: "GOOD JOB!" or "SORRY!" with the right answer, on its own
// background; its next control moves the quiz on.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace fairo {

class TriviaController;

class AnswerPopup : public engine::Component {
  public:
    engine::Weak<TriviaController> controller;
    engine::Weak<engine::Label> NotificationText;
    engine::Weak<engine::Label> ExpressionText;
    engine::Weak<engine::Label> CorrectAnswerText;
    // Backgrounds (resource names) for a right and a wrong answer.
    std::string currentSprite;
    std::string wrongSprite;
    engine::Weak<engine::Image> backGround;

    // `rightAnswer` is shown for a wrong answer.
    void Show(bool right, const std::string& rightAnswer);
    void OnClickNext();
};

}  // namespace fairo
