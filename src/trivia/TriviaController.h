// Runs the quiz: shuffles the bank, asks one question at a time against a 30-second countdown,
// adds 30 points per right answer up to the cap, keeps the running total in "TriviaScore" and
// reports it to the event server when the player quits or reaches the results.
//
// A round ends when the player's lives are gone: a wrong answer, or a countdown running out on
// an unanswered question, costs one of the five; once the last one has gone the results open.
#pragma once

#include <string>
#include <vector>

#include "engine/core/BackKeyGate.h"
#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "trivia/Question.h"

namespace engine {
class AudioSource;
class Label;
class SceneObject;
}  // namespace engine

namespace fairo {

class AnswerPopup;
class GameOver;
class QuestionScreen;

class TriviaController : public engine::Component {
  public:
    static constexpr float kQuestionSeconds = 30;
    // Positions walked through the shuffled bank before it is shuffled again.
    static constexpr int kPositions = 150;
    static constexpr int kPointsPerAnswer = 30;
    static constexpr int kLives = 5;
    // The verdict opens this long after an answer, while the countdown still runs.
    static constexpr float kVerdictDelay = 1;

    engine::Weak<engine::SceneObject> LoadingScreen;
    engine::Weak<engine::SceneObject> QuestionScreen;
    engine::Weak<engine::SceneObject> GameoverScreen;
    engine::Weak<engine::SceneObject> AfterAnswerPopupScreen;
    engine::Weak<engine::SceneObject> QuitScreen;
    engine::Weak<engine::SceneObject> currentScreen;
    // The screens' behaviour, on the screen objects above.
    engine::Weak<fairo::QuestionScreen> questionScreen;
    engine::Weak<AnswerPopup> answerPopup;
    engine::Weak<GameOver> gameOver;

    engine::Weak<engine::AudioSource> SfxSouce;
    std::string CorrectSFX;
    std::string WrongSFX;

    engine::Weak<engine::Label> LivesText;
    engine::Weak<engine::Label> QuestionNumberText;
    engine::Weak<engine::Label> ScoresText;
    engine::Weak<engine::Label> TimerText;

    std::vector<Question> Questions;
    bool IsTimerRunning = false;
    float CountDownTimer = 0;
    int scores = 0;
    int correctlyAnswered = 0;
    int questionIndex = 0;
    int questionCount = 0;
    int lives = kLives;

    // Shows `screen` in place of the one opened last.
    void OpenScreen(engine::SceneObject& screen);
    // Loads and shuffles the bank and starts a round from the stored total.
    void OpenQuestionScreen();
    // The question screen's report of an answer.
    void AnswerGiven(bool right);
    void OpenAfterAnswerPopupScreen();
    // After the verdict: the results once the lives are gone, else the next question.
    void MoveOn();
    void NextQuestion();
    void OpenGameoverScreen();
    void OpenQuitScreen();
    void QuitYes();
    void QuitNo();

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void RandomiseData();
    void Initialise();
    void GetQuestion();
    void CountdownOver();
    void ShowScores();
    void ShowLives();
    void StoreScores();
    // The positions the quiz walks: the first kPositions, or the whole bank when smaller.
    int LastPosition() const;

    // The question on screen has been answered and its verdict is due or shown.
    bool answered_ = false;

    engine::BackKeyGate backKey_;
};

}  // namespace fairo
