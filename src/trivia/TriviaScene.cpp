/*
 * Builds the quiz scene's object tree and wires it together; the rules of the game live in the
 * components it adds. The controller is made first because the panel builders take it by
 * reference. The question, verdict and results panels each get a component that is linked with the
 * controller by weak references in both directions, while the quit buttons call the controller
 * directly. The controller also receives handles to the panel objects. Labels that change during
 * play are handed to the component that owns them; fixed captions are not kept.
 */
#include "trivia/TriviaScene.h"

#include <string>

#include "account/FairoScenes.h"
#include "account/Palettes.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioSource.h"
#include "engine/net/BusyIndicator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/QuitConfirmation.h"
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

// An alias for the shared palette, not a copy. The builders below take their colours through it,
// apart from the plain white text and the clear blocker.
constexpr const engine::Palette& kLook = kBoothPalette;
// Used three times: for the band itself, for the start of the body below it, and for the strip
// that the blocker leaves free. Keep all three on this constant, or the body or the blocker will
// overlap the header.
constexpr float kHeaderHeight = 110;

// Splits the screen between two owners: the header labels go to the controller, while the picture,
// the question, the options and the blocker go to the view.
void BuildQuestionScreen(engine::Scene& scene, SceneObject& screen, TriviaController& controller) {
    auto& view = screen.AddComponent<QuestionScreen>();
    view.controller = engine::WeakRef(controller);
    // Set before the options are made, because the loop below reads `currentSprite` for each
    // button's first picture.
    view.currentSprite = "trivia/option_normal";
    view.correctSprite = "trivia/option_right";
    view.wrongSprite = "trivia/option_wrong";
    controller.questionScreen = engine::WeakRef(view);

    SceneObject& header = TopBand(scene, "Header", &screen, kHeaderHeight, kLook.accent);
    // QUIT and the score keep to the window's edges; the rest keeps to the middle.
    MakeButton(scene,
               {.name = "OpenQuitScreen",
                .parent = &header,
                .anchor = {0, 0.5f},
                .size = {90, 56},
                .offset = {65, 18}},
               {.caption = "QUIT", .ink = kLook.accent},
               On(controller, &TriviaController::OpenQuitScreen));
    // Captures the locals by reference, so it must not outlive this function. It returns a weak
    // reference, ready to be stored in the controller.
    auto text = [&](std::string name, Vec2 anchor, Vec2 size, Vec2 offset, TextStyle style) {
        return engine::WeakRef(Text(scene,
                                    {.name = std::move(name),
                                     .parent = &header,
                                     .anchor = anchor,
                                     .size = size,
                                     .offset = offset},
                                    std::move(style)));
    };
    const Color white = Color::White();
    const Vec2 middle{0.5f, 0.5f};
    // The starting texts in this header are literals, not values read from the controller, so a
    // change to the controller's own starting numbers does not reach them.
    controller.QuestionNumberText =
        text("QuestionNumberText", middle, {240, 50}, {0, 18},
             {.text = "QUESTION: 1", .fontSize = 28, .color = white, .bold = true});
    controller.ScoresText = text("ScoresText", {1, 0.5f}, {150, 50}, {-90, 18},
                                 {.text = "0", .fontSize = 28, .color = white, .bold = true});
    // The second row: lives and time are 200 wide with centres 320 apart, which leaves 120 free
    // between them.
    controller.LivesText = text("LivesText", middle, {200, 40}, {-160, -30},
                                {.text = "Lives: 5", .fontSize = 22, .color = white});
    controller.TimerText = text("TimerText", middle, {200, 40}, {160, -30},
                                {.text = "Time : 30", .fontSize = 22, .color = white});

    // Portrait: picture, question and options in one column. Landscape: the picture and the
    // question on the left, the options on the right.
    auto& layout = screen.AddComponent<engine::OrientationLayout>();
    SceneObject& below = BelowTop(scene, "Body", &screen, kHeaderHeight);
    // The first placement is the portrait one (540 by 850), the second the landscape one (960 by
    // 430). The widgets below follow the same order and are placed inside this box, so their sums
    // must fit both heights.
    SceneObject& body = Widget(scene, layout, "Column", below, {{0.5f, 0.5f}, {540, 850}, {}},
                               {{0.5f, 0.5f}, {960, 430}, {}});
    // The second number is the distance from the top. In portrait the picture ends at 20 + 190 =
    // 210, the card runs from 225 to 405 and the options start at 425. In landscape the picture
    // ends at 164 and the card runs from 176 to 416, within the 430 available.
    SceneObject& picture = Widget(scene, layout, "QuestionImage", body, HangFromTop({300, 190}, 20),
                                  HangFromTop({240, 152}, 12, -240));
    auto& image = picture.AddComponent<engine::Image>();
    // The picture is only for show, so it takes no pointer presses.
    image.raycastTarget = false;
    image.texture = "trivia/emblem";  // until a question with a picture comes
    view.QuestionImage = engine::WeakRef(image);

    SceneObject& card = Widget(scene, layout, "QuestionCard", body, HangFromTop({500, 180}, 225),
                               HangFromTop({440, 240}, 176, -240));
    card.AddComponent<engine::Image>().cornerRadius = 24;
    // Fills the card less a margin of 16 and has no starting text, so the card is blank until a
    // question is written to it.
    view.QuestionText = engine::WeakRef(Text(Fill(scene, "QuestionText", &card, 16),
                                             {.fontSize = 26, .color = kLook.ink, .bold = true}));

    // The options are 80 high and 95 apart, which leaves 15 between them. In portrait the last
    // starts at 425 + 3 * 95 = 710 and ends at 790 of 850; in landscape it ends at 319 + 80 = 399
    // of 430.
    for (int i = 0; i < 4; ++i) {
        SceneObject& option = Widget(scene, layout, "Answer" + std::to_string(i), body,
                                     HangFromTop({480, 80}, 425 + i * 95.0f),
                                     HangFromTop({430, 80}, 34 + i * 95.0f, 230));
        // The handler needs the option's index, so it is a lambda rather than `On`. Both captures
        // are copies, since `view` and `i` are locals here; if the view has gone, the press does
        // nothing.
        auto& button = MakeButton(scene, option, {.ink = kLook.accent},
                                  [weak = engine::WeakRef(view), i](SceneObject&) {
                                      if (QuestionScreen* v = weak.Get())
                                          v->OnClickAnswer(i);
                                  });
        // The pointer is used directly, so `MakeButton` must already have given the option an
        // image. The corner radius is set to zero to draw the sprite unrounded.
        auto* graphic = button.Object().GetComponent<engine::Image>();
        graphic->texture = view.currentSprite;
        graphic->cornerRadius = 0;
        // Pushed in loop order, so position i in the list is the button that reports i. Keep the
        // two in step when adding or reordering options.
        view.OptionButtons.push_back(engine::WeakRef(button));
    }

    // Over the options until the first question shows, and again after each answer.
    SceneObject& blocker = Cover(scene, "Blocker", Color::Clear(), &screen);
    // Lowers the blocker's top edge by the header height, so QUIT can still be pressed while the
    // options are covered.
    blocker.GetComponent<engine::UiRect>()->offsetMax = {0, -kHeaderHeight};
    view.Blocker = blocker.Handle();
}

void BuildAnswerPopup(engine::Scene& scene, SceneObject& popup, TriviaController& controller) {
    auto& verdict = popup.AddComponent<AnswerPopup>();
    verdict.controller = engine::WeakRef(controller);
    // Here `currentSprite` is the picture for a right answer, unlike on the question screen, where
    // it is the neutral one. The card starts with it.
    verdict.currentSprite = "trivia/popup_right";
    verdict.wrongSprite = "trivia/popup_wrong";
    controller.answerPopup = engine::WeakRef(verdict);

    SceneObject& card = Widget(scene, {.name = "Background", .parent = &popup, .size = {440, 420}});
    auto& background = card.AddComponent<engine::Image>();
    background.texture = verdict.currentSprite;
    verdict.backGround = engine::WeakRef(background);
    // Offsets are from the card's centre, upwards positive. With half the card being 210, this
    // line spans 105 to 175, the notification 35 to 85, the answer -60 to 30 and the button -175
    // to -105, so nothing overlaps.
    verdict.ExpressionText = engine::WeakRef(Text(
        scene, {.name = "ExpressionText", .parent = &card, .size = {400, 70}, .offset = {0, 140}},
        {.fontSize = 44, .color = kLook.ink, .bold = true}));
    verdict.NotificationText = engine::WeakRef(Text(
        scene, {.name = "NotificationText", .parent = &card, .size = {400, 50}, .offset = {0, 60}},
        {.fontSize = 26, .color = kLook.ink}));
    verdict.CorrectAnswerText = engine::WeakRef(
        Text(scene,
             {.name = "CorrectAnswerText", .parent = &card, .size = {400, 90}, .offset = {0, -15}},
             {.fontSize = 30, .color = kLook.accent, .bold = true}));
    // The press goes to the popup's own component, which has its link to the controller from
    // above.
    MakeButton(scene,
               {.name = "OnClickNext", .parent = &card, .size = {220, 70}, .offset = {0, -140}},
               {.caption = "NEXT", .fill = kLook.accent}, On(verdict, &AnswerPopup::OnClickNext));
}

void BuildGameOver(engine::Scene& scene, SceneObject& screen, TriviaController& controller) {
    auto& results = screen.AddComponent<GameOver>();
    results.controller = engine::WeakRef(controller);
    controller.gameOver = engine::WeakRef(results);

    SceneObject& card =
        Panel(scene, {.name = "Card", .parent = &screen, .size = {460, 520}}, {.cornerRadius = 24});
    // Returns the label itself, so the fixed captions can ignore the result and the changing lines
    // can wrap it in a weak reference.
    auto line = [&](std::string name, Vec2 size, float y, TextStyle style) -> engine::Label& {
        return Text(scene,
                    {.name = std::move(name), .parent = &card, .size = size, .offset = {0, y}},
                    std::move(style));
    };
    results.ExpressionText = engine::WeakRef(line(
        "ExpressionText", {420, 80}, 180, {.fontSize = 48, .color = kLook.accent, .bold = true}));
    line("ScoresCaption", {420, 40}, 100,
         {.text = "TOTAL POINTS", .fontSize = 24, .color = kLook.ink});
    results.ScoresText =
        engine::WeakRef(line("ScoresText", {420, 70}, 50,
                             {.text = "0", .fontSize = 52, .color = kLook.ink, .bold = true}));
    line("CorrectCaption", {420, 40}, -20,
         {.text = "RIGHT ANSWERS", .fontSize = 24, .color = kLook.ink});
    results.CorrectQuestionsText =
        engine::WeakRef(line("CorrectQuestionsText", {420, 50}, -65,
                             {.fontSize = 32, .color = kLook.ink, .bold = true}));
    // Both buttons are 190 wide with centres 210 apart, so 20 is left between them, and their
    // outer edges at 200 stay inside the card's half width of 230.
    MakeButton(
        scene,
        {.name = "OnClickPlayAgain", .parent = &card, .size = {190, 70}, .offset = {-105, -190}},
        {.caption = "PLAY AGAIN", .fill = kLook.accent}, On(results, &GameOver::OnClickPlayAgain));
    MakeButton(scene,
               {.name = "OnClickHome", .parent = &card, .size = {190, 70}, .offset = {105, -190}},
               {.caption = "HOME", .ink = kLook.accent}, On(results, &GameOver::OnClickHome));
}

// Takes no ready-made panel, unlike the other builders: `QuitConfirmation` creates the object, and
// only its handle is kept.
void BuildQuitScreen(engine::Scene& scene, TriviaController& controller) {
    SceneObject& quit = QuitConfirmation(
        scene,
        {.name = "QuitScreen",
         .shade = kLook.shade,
         .cardName = "Card",
         .cardSize = {440, 300},
         .texts = {{.place = {.name = "QuitText", .size = {400, 120}, .offset = {0, 60}},
                    .style = {.text = "Leave the quiz and go back to the hub?",
                              .fontSize = 30,
                              .color = kLook.ink,
                              .bold = true}}},
         .controls = {{.place = {.name = "QuitYes", .size = {170, 70}, .offset = {-100, -80}},
                       .style = {.caption = "YES", .fill = kLook.accent},
                       .onClick = On(controller, &TriviaController::QuitYes)},
                      {.place = {.name = "QuitNo", .size = {170, 70}, .offset = {100, -80}},
                       .style = {.caption = "NO", .ink = kLook.accent},
                       .onClick = On(controller, &TriviaController::QuitNo)}}});
    controller.QuitScreen = quit.Handle();
}

}  // namespace

void BuildTriviaScene(engine::Scene& scene) {
    auto& audio = scene.GetRuntime().GetService<engine::AudioService>();
    audio.AddClip("trivia/correct");
    audio.AddClip("trivia/wrong");

    // Roots are drawn in creation order: each panel lies above the ones made before it; the
    // quit screen lies above them all.
    SceneObject& root = scene.CreateObject("TriviaController");
    auto& controller = root.AddComponent<TriviaController>();
    // These names must equal the clips added to the audio service above, as the strings are all
    // that ties them together.
    controller.CorrectSFX = "trivia/correct";
    controller.WrongSFX = "trivia/wrong";
    SceneObject& sounds = scene.CreateObject("SfxSouce", &root);
    controller.SfxSouce = engine::WeakRef(sounds.AddComponent<engine::AudioSource>());

    SceneObject& questions = Cover(scene, "QuestionScreen", kLook.background);
    // The full-screen background lets presses through; on this panel the buttons and the blocker
    // are there to take them.
    questions.GetComponent<engine::Image>()->raycastTarget = false;
    BuildQuestionScreen(scene, questions, controller);
    controller.QuestionScreen = questions.Handle();

    SceneObject& popup = Cover(scene, "AfterAnswerPopupScreen", kLook.shade);
    BuildAnswerPopup(scene, popup, controller);
    // Hidden only after its widgets and links are in place. The handle taken next is how the
    // controller reaches the panel to show it.
    popup.SetActive(false);
    controller.AfterAnswerPopupScreen = popup.Handle();

    SceneObject& results = Cover(scene, "GameoverScreen", kLook.shade);
    BuildGameOver(scene, results, controller);
    results.SetActive(false);
    controller.GameoverScreen = results.Handle();

    // Left active, unlike the popup and the results, so it covers the question screen as soon as
    // the scene opens.
    SceneObject& loading = Cover(scene, "LoadingScreen", kLook.accent);
    Text(scene, {.name = "LoadingText", .parent = &loading, .size = {400, 60}},
         {.text = "Loading...", .fontSize = 36, .color = Color::White(), .bold = true});
    controller.LoadingScreen = loading.Handle();

    BuildQuitScreen(scene, controller);
    AddBusyIndicator(scene);
}

void RegisterTriviaScenes(engine::Runtime& runtime) {
    // Passes the builder function itself, so registering creates no objects; the scene is built
    // when the runtime calls it.
    runtime.RegisterScene(FairoScenes::Trivia, BuildTriviaScene);
}

}  // namespace fairo
