#include "trivia/TriviaScene.h"

#include <string>

#include "account/FairoScenes.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetBuilders.h"
#include "trivia/AnswerPopup.h"
#include "trivia/GameOver.h"
#include "trivia/QuestionScreen.h"
#include "trivia/TriviaController.h"

namespace fairo {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace engine::widgets;

const Color kTeal = Color::Rgb(0, 135, 135);
const Color kPaper = Color::Rgb(236, 246, 244);
const Color kInk = Color::Rgb(33, 52, 61);
const Color kShade = Color::Rgb(0, 0, 0, 150);

void BuildQuestionScreen(engine::Scene& scene, SceneObject& screen, TriviaController& controller) {
    auto& view = screen.AddComponent<QuestionScreen>();
    view.controller = engine::WeakRef(controller);
    view.currentSprite = "trivia/option_normal";
    view.correctSprite = "trivia/option_right";
    view.wrongSprite = "trivia/option_wrong";
    controller.questionScreen = engine::WeakRef(view);

    SceneObject& header = At(scene, "Header", &screen, {540, 110}, 0);
    header.AddComponent<engine::Image>().color = kTeal;
    MakeButton(scene, Centred(scene, "OpenQuitScreen", &header, {90, 56}, {-205, 18}), "QUIT",
               Color::White(), kTeal, On(controller, &TriviaController::OpenQuitScreen));
    controller.QuestionNumberText =
        engine::WeakRef(TextAt(scene, "QuestionNumberText", &header, {240, 50}, {0, 18},
                               "QUESTION: 1", 28, Color::White(), true));
    controller.ScoresText = engine::WeakRef(
        TextAt(scene, "ScoresText", &header, {150, 50}, {180, 18}, "0", 28, Color::White(), true));
    controller.LivesText = engine::WeakRef(TextAt(scene, "LivesText", &header, {200, 40},
                                                  {-160, -30}, "Lives: 5", 22, Color::White()));
    controller.TimerText = engine::WeakRef(TextAt(scene, "TimerText", &header, {200, 40},
                                                  {160, -30}, "Time : 30", 22, Color::White()));

    SceneObject& picture = At(scene, "QuestionImage", &screen, {300, 190}, 130);
    auto& image = picture.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.texture = "trivia/emblem";  // until a question with a picture comes
    view.QuestionImage = engine::WeakRef(image);

    SceneObject& card = At(scene, "QuestionCard", &screen, {500, 180}, 335);
    auto& cardImage = card.AddComponent<engine::Image>();
    cardImage.cornerRadius = 24;
    SceneObject& question = scene.CreateObject("QuestionText", &card);
    question.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1}, 16);
    view.QuestionText = engine::WeakRef(Text(question, "", 26, kInk, true));

    for (int i = 0; i < 4; ++i) {
        SceneObject& option =
            At(scene, "Answer" + std::to_string(i), &screen, {480, 80}, 535 + i * 95.0f);
        auto& button =
            MakeButton(scene, option, "", Color::White(), kTeal, [weak = engine::WeakRef(view), i] {
                if (QuestionScreen* v = weak.Get())
                    v->OnClickAnswer(i);
            });
        auto* graphic = option.GetComponent<engine::Image>();
        graphic->texture = view.currentSprite;
        graphic->cornerRadius = 0;
        view.OptionButtons.push_back(engine::WeakRef(button));
    }

    // Over the options until the first question shows, and again after each answer.
    SceneObject& blocker = scene.CreateObject("Blocker", &screen);
    blocker.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1});
    blocker.GetComponent<engine::UiRect>()->offsetMax = {0, -110};
    blocker.AddComponent<engine::Image>().color = Color::Clear();
    view.Blocker = blocker.Handle();
}

void BuildAnswerPopup(engine::Scene& scene, SceneObject& popup, TriviaController& controller) {
    auto& verdict = popup.AddComponent<AnswerPopup>();
    verdict.controller = engine::WeakRef(controller);
    verdict.currentSprite = "trivia/popup_right";
    verdict.wrongSprite = "trivia/popup_wrong";
    controller.answerPopup = engine::WeakRef(verdict);

    SceneObject& card = Centred(scene, "Background", &popup, {440, 420});
    auto& background = card.AddComponent<engine::Image>();
    background.texture = verdict.currentSprite;
    verdict.backGround = engine::WeakRef(background);
    verdict.ExpressionText = engine::WeakRef(
        TextAt(scene, "ExpressionText", &card, {400, 70}, {0, 140}, "", 44, kInk, true));
    verdict.NotificationText =
        engine::WeakRef(TextAt(scene, "NotificationText", &card, {400, 50}, {0, 60}, "", 26, kInk));
    verdict.CorrectAnswerText = engine::WeakRef(
        TextAt(scene, "CorrectAnswerText", &card, {400, 90}, {0, -15}, "", 30, kTeal, true));
    MakeButton(scene, Centred(scene, "OnClickNext", &card, {220, 70}, {0, -140}), "NEXT", kTeal,
               Color::White(), On(verdict, &AnswerPopup::OnClickNext));
}

void BuildGameOver(engine::Scene& scene, SceneObject& screen, TriviaController& controller) {
    auto& results = screen.AddComponent<GameOver>();
    results.controller = engine::WeakRef(controller);
    controller.gameOver = engine::WeakRef(results);

    SceneObject& card = Card(scene, screen, {460, 520});
    results.ExpressionText = engine::WeakRef(
        TextAt(scene, "ExpressionText", &card, {420, 80}, {0, 180}, "", 48, kTeal, true));
    TextAt(scene, "ScoresCaption", &card, {420, 40}, {0, 100}, "TOTAL POINTS", 24, kInk);
    results.ScoresText = engine::WeakRef(
        TextAt(scene, "ScoresText", &card, {420, 70}, {0, 50}, "0", 52, kInk, true));
    TextAt(scene, "CorrectCaption", &card, {420, 40}, {0, -20}, "RIGHT ANSWERS", 24, kInk);
    results.CorrectQuestionsText = engine::WeakRef(
        TextAt(scene, "CorrectQuestionsText", &card, {420, 50}, {0, -65}, "", 32, kInk, true));
    MakeButton(scene, Centred(scene, "OnClickPlayAgain", &card, {190, 70}, {-105, -190}),
               "PLAY AGAIN", kTeal, Color::White(), On(results, &GameOver::OnClickPlayAgain));
    MakeButton(scene, Centred(scene, "OnClickHome", &card, {190, 70}, {105, -190}), "HOME",
               Color::White(), kTeal, On(results, &GameOver::OnClickHome));
}

void BuildQuitScreen(engine::Scene& scene, SceneObject& screen, TriviaController& controller) {
    SceneObject& card = Card(scene, screen, {440, 300});
    TextAt(scene, "QuitText", &card, {400, 120}, {0, 60}, "Leave the quiz and go back to the hub?",
           30, kInk, true);
    MakeButton(scene, Centred(scene, "QuitYes", &card, {170, 70}, {-100, -80}), "YES", kTeal,
               Color::White(), On(controller, &TriviaController::QuitYes));
    MakeButton(scene, Centred(scene, "QuitNo", &card, {170, 70}, {100, -80}), "NO", Color::White(),
               kTeal, On(controller, &TriviaController::QuitNo));
}

}  // namespace

void BuildTriviaScene(engine::Scene& scene) {
    auto& audio = scene.GetRuntime().GetService<engine::AudioService>();
    audio.AddClip("trivia/correct");
    audio.AddClip("trivia/wrong");

    // Roots are drawn in creation order: each panel lies above the ones made before it, and the
    // quit screen above them all.
    SceneObject& root = scene.CreateObject("TriviaController");
    auto& controller = root.AddComponent<TriviaController>();
    controller.CorrectSFX = "trivia/correct";
    controller.WrongSFX = "trivia/wrong";
    SceneObject& sounds = scene.CreateObject("SfxSouce", &root);
    controller.SfxSouce = engine::WeakRef(sounds.AddComponent<engine::AudioSource>());

    SceneObject& questions = Cover(scene, "QuestionScreen", kPaper);
    questions.GetComponent<engine::Image>()->raycastTarget = false;
    BuildQuestionScreen(scene, questions, controller);
    controller.QuestionScreen = questions.Handle();

    SceneObject& popup = Cover(scene, "AfterAnswerPopupScreen", kShade);
    BuildAnswerPopup(scene, popup, controller);
    popup.SetActive(false);
    controller.AfterAnswerPopupScreen = popup.Handle();

    SceneObject& results = Cover(scene, "GameoverScreen", kShade);
    BuildGameOver(scene, results, controller);
    results.SetActive(false);
    controller.GameoverScreen = results.Handle();

    SceneObject& loading = Cover(scene, "LoadingScreen", kTeal);
    TextAt(scene, "LoadingText", &loading, {400, 60}, {}, "Loading...", 36, Color::White(), true);
    controller.LoadingScreen = loading.Handle();

    SceneObject& quit = Cover(scene, "QuitScreen", kShade);
    BuildQuitScreen(scene, quit, controller);
    quit.SetActive(false);
    controller.QuitScreen = quit.Handle();
}

void RegisterTriviaScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(FairoScenes::Trivia, BuildTriviaScene);
}

}  // namespace fairo
