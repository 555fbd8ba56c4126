/*
 * Drives a quiz round as a loop around GetQuestion, which puts up a question and restarts the
 * countdown. The loop leaves it either through AnswerGiven and the delayed verdict, or through
 * CountdownOver when time runs out, and MoveOn then picks the next question or the results.
 * IsTimerRunning is the shared switch: screens that interrupt play clear it, and GetQuestion or
 * QuitNo sets it again. The total lives in the account store between rounds, while lives and
 * counts start afresh.
 */
#include "trivia/TriviaController.h"

#include <algorithm>
#include <cmath>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/FairoScenes.h"
#include "account/WebService.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Label.h"
#include "trivia/AnswerPopup.h"
#include "trivia/GameOver.h"
#include "trivia/QuestionDataBase.h"
#include "trivia/QuestionScreen.h"
#include "trivia/RandomiseData.h"

namespace fairo {

namespace {

void SetShown(const engine::Weak<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

}  // namespace

void TriviaController::OnStart() {
    GetRuntime().GetClock().SetTimeScale(1);
    OpenQuestionScreen();
}

void TriviaController::OpenScreen(engine::SceneObject& screen) {
    // Hiding comes before showing so that reopening the current screen leaves it visible; the
    // other way round it would end up hidden.
    SetShown(currentScreen, false);
    screen.SetActive(true);
    currentScreen = screen.Handle();
}

void TriviaController::OpenQuestionScreen() {
    if (engine::SceneObject* screen = QuestionScreen.Get())
        OpenScreen(*screen);
    auto bank =
        QuestionDataBase::Load(GetRuntime().GetService<engine::Resources>(), GetRuntime().GetLog());
    // A failed load becomes an empty list, so it takes the same branch below as a bank with no
    // usable questions.
    Questions = bank ? std::move(bank->Questions) : std::vector<Question>{};
    RandomiseData();
    if (Questions.empty()) {
        // Nothing can be asked; the question screen stays blocked and the back key still quits.
        GetRuntime().GetLog().Error("The quiz has no questions to ask");
        IsTimerRunning = false;
    } else {
        Initialise();
    }
    SetShown(LoadingScreen, false);
}

void TriviaController::RandomiseData() {
    fairo::RandomiseData(Questions, GetRuntime().GetRandom());
}

// The total carries on from the stored value, so a new round resets the lives and counts but not
// the score. Needs a non-empty bank, since GetQuestion indexes it at once.
void TriviaController::Initialise() {
    scores = AccountStore(GetRuntime()).GetInt(FairoConstants::TriviaScores);
    correctlyAnswered = 0;
    questionIndex = 0;
    questionCount = 0;
    lives = kLives;
    GetQuestion();
    ShowScores();
}

void TriviaController::GetQuestion() {
    // The index is not checked here: Initialise runs only with questions loaded, and NextQuestion
    // returns early on an empty bank and keeps the index within LastPosition.
    const Question& question = Questions[questionIndex];
    ShowLives();
    SetText(QuestionNumberText, "QUESTION: " + std::to_string(questionCount + 1));
    ShowScores();
    answered_ = false;
    // Every question starts with unmarked buttons, the first of a new round included.
    if (fairo::QuestionScreen* screen = questionScreen.Get()) {
        screen->ShowQuestion(question);
        screen->ResetOptionButtons();
    }
    CountDownTimer = kQuestionSeconds;
    IsTimerRunning = true;
}

void TriviaController::OnUpdate() {
    if (IsTimerRunning) {
        CountDownTimer -= GetRuntime().GetClock().DeltaTime();
        // Rounded up and held at zero, so 29.2 seconds left reads 30 and the display reaches 0
        // only when the time is really up.
        const int shown = static_cast<int>(std::ceil(std::max(CountDownTimer, 0.0f)));
        SetText(TimerText, "Time : " + std::to_string(shown));
        if (CountDownTimer <= 0) {
            // Cleared before the call, because CountdownOver may put up a new question that starts
            // the clock again; clearing it afterwards would freeze that question's countdown.
            IsTimerRunning = false;
            CountdownOver();
        }
    }
    // Held, not pressed: every frame of the hold reports the score again. On the quit screen a
    // fresh press means "no".
    backKey_.Dispatch(
        GetRuntime().GetInput(), engine::IsShown(QuitScreen), [this] { QuitNo(); },
        [this] { OpenQuitScreen(); });
}

void TriviaController::CountdownOver() {
    // An answered question has its verdict coming: the quiz moves on and the verdict follows.
    if (answered_) {
        NextQuestion();
        return;
    }
    --lives;
    ShowLives();
    MoveOn();
}

void TriviaController::AnswerGiven(bool right) {
    // Set at once, while the clock still runs, so that a countdown ending before the verdict does
    // not cost a second life.
    answered_ = true;
    After(kVerdictDelay, [this] { OpenAfterAnswerPopupScreen(); });
    if (!right) {
        --lives;
        ShowLives();
        return;
    }
    // At the cap the answer earns nothing and is not counted, but the total is still written.
    if (scores < FairoConstants::MaxTriviaScores) {
        scores += kPointsPerAnswer;
        ++correctlyAnswered;
        ShowScores();
    }
    StoreScores();
}

void TriviaController::OpenAfterAnswerPopupScreen() {
    SetShown(AfterAnswerPopupScreen, true);
    IsTimerRunning = false;
    // Right or wrong is read back from the question screen rather than passed along; without that
    // screen the verdict is wrong, with an empty answer.
    const fairo::QuestionScreen* screen = questionScreen.Get();
    const bool right = screen && screen->isCorrectAnswer;
    if (AnswerPopup* popup = answerPopup.Get())
        popup->Show(right, screen ? screen->answer1 : std::string());
    if (engine::AudioSource* source = SfxSouce.Get())
        source->PlayOneShot(right ? CorrectSFX : WrongSFX);
}

void TriviaController::MoveOn() {
    if (lives <= 0)
        OpenGameoverScreen();
    else
        NextQuestion();
}

void TriviaController::NextQuestion() {
    if (Questions.empty())
        return;
    // With three questions the index runs 0, 1, 2, 0 while the count runs 0, 1, 2, 2, so
    // "QUESTION: 3" shows twice.
    if (questionIndex >= LastPosition()) {
        // Starting over: the number shown repeats once, as the count is not advanced here.
        questionIndex = 0;
        RandomiseData();
    } else {
        ++questionIndex;
        ++questionCount;
    }
    GetQuestion();
}

int TriviaController::LastPosition() const {
    // A bank of 200 gives 149 and a bank of 20 gives 19; an empty one gives -1, which NextQuestion
    // rules out before calling.
    return std::min(static_cast<int>(Questions.size()), kPositions) - 1;
}

void TriviaController::OpenGameoverScreen() {
    SetShown(GameoverScreen, true);
    // The second figure is the size of the whole bank, not the questions asked: 12 right from a
    // bank of 200 reads "12 OUT 200".
    if (GameOver* screen = gameOver.Get())
        screen->ShowScreen(
            scores, std::to_string(correctlyAnswered) + " OUT " + std::to_string(Questions.size()));
    StoreScores();
    WebService::SubmitLeaderboardScores(Games::Trivia, scores, nullptr).Start(Object());
    IsTimerRunning = false;
}

void TriviaController::OpenQuitScreen() {
    SetShown(LoadingScreen, true);
    StoreScores();
    engine::Log& log = GetRuntime().GetLog();
    // The loading cover stays up until the reply comes; an error opens the quit screen just as a
    // success does.
    WebService::SubmitLeaderboardScores(
        Games::Trivia, scores,
        [this, &log](std::optional<engine::JsonNode> reply, std::optional<std::string> error) {
            log.Info("Trivia score submitted: " + (error ? *error : reply->Dump()));
            SetShown(QuitScreen, true);
            IsTimerRunning = false;
            SetShown(LoadingScreen, false);
        })
        .Start(Object());
}

// Nothing is saved here, as OpenQuitScreen has already stored and submitted the total.
void TriviaController::QuitYes() {
    SetShown(QuitScreen, false);
    GetRuntime().LoadScene(FairoScenes::Home);
}

void TriviaController::QuitNo() {
    SetShown(QuitScreen, false);
    // The verdict and the results move on by their own controls; behind them the clock waits.
    IsTimerRunning = !Questions.empty() && !engine::IsShown(AfterAnswerPopupScreen) &&
                     !engine::IsShown(GameoverScreen);
}

void TriviaController::ShowScores() {
    SetText(ScoresText, std::to_string(scores));
}

void TriviaController::ShowLives() {
    // Only the text stops at zero; the lives field itself is not clamped, and MoveOn tests for
    // zero or less.
    SetText(LivesText, "Lives: " + std::to_string(std::max(lives, 0)));
}

void TriviaController::StoreScores() {
    AccountStore(GetRuntime()).SetInt(FairoConstants::TriviaScores, scores);
}

}  // namespace fairo
