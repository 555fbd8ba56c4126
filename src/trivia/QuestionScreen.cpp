/*
 * Puts a question on the buttons and judges the click by comparing texts in upper case.
 * ShowQuestion keeps a copy of the question, which OnClickAnswer later reads, so a question must
 * be shown before a click can count. The outcome stays in isCorrectAnswer and answer1, where the
 * controller finds it when it opens the verdict.
 */
#include "trivia/QuestionScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "trivia/TriviaController.h"

namespace fairo {

namespace {

// Swaps the picture on the button's own object and colours the labels of its direct children;
// labels nested deeper keep their colour.
void Mark(engine::Button& button, const std::string& sprite, engine::Color textColor) {
    if (auto* graphic = button.Object().GetComponent<engine::Image>())
        graphic->texture = sprite;
    for (engine::SceneObject* child : button.Object().Children())
        if (auto* label = child->GetComponent<engine::Label>())
            label->color = textColor;
}

}  // namespace

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void QuestionScreen::ShowQuestion(const Question& question) {
    currentQuestion = question;
    // Lifts the cover that the previous answer put over the options.
    if (engine::SceneObject* blocker = Blocker.Get())
        blocker->SetActive(false);
    if (engine::Label* text = QuestionText.Get())
        text->text = UpperCase(question.QuestionText);
    // A question without a picture leaves the last one on screen.
    if (engine::Image* image = QuestionImage.Get(); image && !question.QuestionImage.empty())
        image->texture = question.QuestionImage;
    for (std::size_t i = 0; i < OptionButtons.size(); ++i) {
        engine::Button* button = OptionButtons[i].Get();
        if (!button)
            continue;
        // Buttons without an option are hidden: with two options and four buttons, those at 2 and
        // 3 disappear. They come back once a later question fills them.
        const bool hasOption = i < question.Options.size();
        button->Object().SetActive(hasOption);
        if (!hasOption)
            continue;
        // Only the tint is reset here; the right or wrong picture stays until ResetOptionButtons
        // runs.
        if (auto* graphic = button->Object().GetComponent<engine::Image>())
            graphic->color = engine::Color::White();
        if (auto* label = button->Object().GetComponentInChildren<engine::Label>())
            label->text = UpperCase(question.Options[i]);
    }
}

void QuestionScreen::OnClickAnswer(int index) {
    const auto& options = currentQuestion.Options;
    // The index must fit both lists, since it is used on the options and on the buttons.
    if (index < 0 || index >= static_cast<int>(options.size()) ||
        index >= static_cast<int>(OptionButtons.size()))
        return;
    const std::string rightText = UpperCase(currentQuestion.CorrectAnswer);
    // Both sides go through UpperCase, so an answer "paris" matches the option "Paris"; blanks and
    // accented letters must agree exactly.
    const bool right = UpperCase(options[index]) == rightText;
    engine::Button* chosen = OptionButtons[index].Get();
    if (right) {
        if (chosen)
            Mark(*chosen, correctSprite, engine::Color::White());
    } else {
        // Without an option matching the answer nothing is marked, and the verdict shows the
        // right answer remembered last.
        for (std::size_t i = 0; i < options.size() && i < OptionButtons.size(); ++i) {
            engine::Button* button = OptionButtons[i].Get();
            if (!button || UpperCase(options[i]) != rightText)
                continue;
            if (chosen)
                Mark(*chosen, wrongSprite, engine::Color::White());
            Mark(*button, correctSprite, engine::Color::White());
            answer1 = UpperCase(options[i]);
            // The first matching option wins, so a duplicate further down stays unmarked.
            break;
        }
    }
    // Set before AnswerGiven, because the verdict that call schedules reads this flag.
    isCorrectAnswer = right;
    if (engine::SceneObject* blocker = Blocker.Get())
        blocker->SetActive(true);
    if (TriviaController* c = controller.Get())
        c->AnswerGiven(right);
}

void QuestionScreen::ResetOptionButtons() {
    for (const auto& handle : OptionButtons)
        if (engine::Button* button = handle.Get())
            Mark(*button, currentSprite, kTeal);
}

}  // namespace fairo
