// Shows one question with its picture and option buttons, judges the option clicked and marks
// the buttons right and wrong before the controller opens the verdict.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "trivia/Question.h"

namespace engine {
class Button;
class Image;
class Label;
class SceneObject;
}  // namespace engine

namespace fairo {

class TriviaController;

class QuestionScreen : public engine::Component {
  public:
    // Option texts on an unmarked button.
    static constexpr engine::Color kTeal = engine::Color::Rgb(0, 135, 135);

    engine::Weak<TriviaController> controller;
    engine::Weak<engine::Label> QuestionText;
    engine::Weak<engine::Image> QuestionImage;
    // Each button's graphic is the Image on its object; its texts are the Labels below it.
    std::vector<engine::Weak<engine::Button>> OptionButtons;
    // Shown over the options once an answer is given, until the next question.
    engine::Weak<engine::SceneObject> Blocker;
    bool isCorrectAnswer = false;
    // The right option's text as shown, for the verdict of a wrong answer.
    std::string answer1;
    // Button pictures (resource names): normal, right, wrong.
    std::string currentSprite;
    std::string correctSprite;
    std::string wrongSprite;
    Question currentQuestion;

    void ShowQuestion(const Question& question);
    void OnClickAnswer(int index);
    // Every option button back to its normal picture with teal texts.
    void ResetOptionButtons();
};

// ASCII letters in upper case; other bytes (UTF-8 included) as they are.
std::string UpperCase(std::string text);

}  // namespace fairo
