#include <gtest/gtest.h>

#include "TriviaFixture.h"
#include "engine/ui/Image.h"

namespace fairo {
namespace {

using testing::kFrame;
using testing::TriviaFixture;

// The empty subclass gives the suite its name, since TEST_F takes it from the class, while the
// fixture itself stays in the header.
class TriviaTest : public TriviaFixture {};

// The stored total has to be set before Open, because the header is checked straight after the
// scene has loaded.
TEST_F(TriviaTest, OpensOnTheFirstQuestionWithTheStoredTotal) {
    store.SetInt(FairoConstants::TriviaScores, 270);
    Open();
    EXPECT_FALSE(Shown("LoadingScreen"));
    EXPECT_EQ(Text("QuestionNumberText"), "QUESTION: 1");
    EXPECT_EQ(Text("LivesText"), "Lives: 5");
    EXPECT_EQ(Text("Header/ScoresText"), "270");
    EXPECT_EQ(Text("TimerText"), "Time : 30");
    // The shuffle decides which question comes first, so the expected texts are read from the
    // controller; the screen shows them in upper case.
    const Question& q = controller->questionScreen->currentQuestion;
    EXPECT_EQ(Text("QuestionText"), UpperCase(q.QuestionText));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Text("Answer" + std::to_string(i) + "/Text"), UpperCase(q.Options[i]));
}

// An answer is worth 30 as long as the total before it is below 15000, so the last award may
// overshoot: 14990 becomes 15020 and 14999 becomes 15029. Beyond that, neither the total nor the
// count of right answers moves, which is why three answers from 14990 still count as one.
TEST_F(TriviaTest, RightAnswersAddThirtyUntilTheCap) {
    struct Case {
        int stored;
        int answers;
        int total;
        int counted;
    };
    for (const Case c : {Case{0, 2, 60, 2}, Case{14990, 1, 15020, 1}, Case{14990, 3, 15020, 1},
                         Case{15000, 2, 15000, 0}, Case{14999, 1, 15029, 1}}) {
        SCOPED_TRACE(c.stored);
        store.SetInt(FairoConstants::TriviaScores, c.stored);
        // Loads the scene anew for this case, so the count of right answers starts from zero and
        // the pointer to the controller is a fresh one.
        Open();
        for (int i = 0; i < c.answers; ++i) AnswerAndGoOn(true);
        EXPECT_EQ(store.GetInt(FairoConstants::TriviaScores), c.total);
        EXPECT_EQ(Text("Header/ScoresText"), std::to_string(c.total));
        EXPECT_EQ(controller->correctlyAnswered, c.counted);
    }
}

// Follows a right and a wrong answer through both stages of the verdict: the buttons are marked
// and blocked with the tap, while the popup waits for kVerdictDelay.
TEST_F(TriviaTest, VerdictMarksTheButtonsAndPlaysItsSound) {
    Open();
    const std::string right = Option(true);
    Answer(true);
    EXPECT_EQ(Find(right)->GetComponent<engine::Image>()->texture, "trivia/option_right");
    EXPECT_EQ(Find(right + "/Text")->GetComponent<engine::Label>()->color, engine::Color::White());
    EXPECT_TRUE(Shown("Blocker"));
    // Still hidden here, since no time has been run after the tap; the popup's own checks follow
    // the delay.
    EXPECT_FALSE(Shown("AfterAnswerPopupScreen"));
    runtime.RunFor(TriviaController::kVerdictDelay);
    EXPECT_TRUE(Shown("AfterAnswerPopupScreen"));
    EXPECT_FALSE(controller->IsTimerRunning);
    EXPECT_EQ(Text("AfterAnswerPopupScreen/Background/ExpressionText"), "GOOD JOB!");
    EXPECT_EQ(Text("NotificationText"), "Your Answer is");
    EXPECT_EQ(Text("CorrectAnswerText"), "CORRECT");
    EXPECT_EQ(Sounds().PlayCount("trivia/correct"), 1);
    EXPECT_TRUE(Tap("OnClickNext"));

    // The buttons come back unmarked in teal for the next question.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Answer" + std::to_string(i);
        EXPECT_EQ(Find(name)->GetComponent<engine::Image>()->texture, "trivia/option_normal");
        EXPECT_EQ(Find(name + "/Text")->GetComponent<engine::Label>()->color,
                  QuestionScreen::kTeal);
    }
    // Names and text are taken before the tap, while the question is on screen and unanswered. The
    // popup is expected to repeat the right option just as its button shows it.
    const std::string wrong = Option(false);
    const std::string rightText = Text(Option(true) + "/Text");
    const std::string rightButton = Option(true);
    Answer(false);
    EXPECT_EQ(Find(wrong)->GetComponent<engine::Image>()->texture, "trivia/option_wrong");
    EXPECT_EQ(Find(rightButton)->GetComponent<engine::Image>()->texture, "trivia/option_right");
    runtime.RunFor(TriviaController::kVerdictDelay);
    EXPECT_EQ(Text("AfterAnswerPopupScreen/Background/ExpressionText"), "SORRY!");
    EXPECT_EQ(Text("NotificationText"), "The Correct Answer is");
    EXPECT_EQ(Text("CorrectAnswerText"), rightText);
    EXPECT_EQ(Sounds().PlayCount("trivia/wrong"), 1);
    EXPECT_EQ(Text("LivesText"), "Lives: 4");
}

// A second answer would show up in the numbers: the wrong option taken as well would cost a life
// and leave 4 instead of 5.
TEST_F(TriviaTest, OptionsBelowTheBlockerTakeNoSecondAnswer) {
    Open();
    const std::string other = Option(false);
    Answer(true);
    EXPECT_FALSE(Tap(other));
    EXPECT_EQ(controller->scores, 30);
    EXPECT_EQ(controller->lives, 5);
}

TEST_F(TriviaTest, CountdownRunningOutMovesOnWithoutPoints) {
    Open();
    runtime.RunFor(29.0f);
    EXPECT_EQ(Text("TimerText"), "Time : 1");
    // One frame more than the remaining second carries the countdown past zero. Running out costs
    // a life, as a wrong answer does, but opens no verdict.
    runtime.RunFor(1.0f + kFrame);
    EXPECT_EQ(Text("QuestionNumberText"), "QUESTION: 2");
    EXPECT_EQ(Text("TimerText"), "Time : 30");
    EXPECT_EQ(Text("LivesText"), "Lives: 4");
    EXPECT_EQ(controller->scores, 0);
    EXPECT_FALSE(Shown("AfterAnswerPopupScreen"));
}

// Answered with half a second left: the countdown runs out first and the quiz moves on, then
// the verdict of the earlier answer opens, and its next control moves on once more.
TEST_F(TriviaTest, RightAnswerWithHalfASecondLeftLetsTheCountdownRunOutFirst) {
    Open();
    runtime.RunFor(29.5f - 2 * kFrame);  // the tap takes two frames
    Answer(true);
    ASSERT_NEAR(controller->CountDownTimer, 0.5f, 0.02f);
    // The countdown ends after 0.5 of these 0.6 seconds, while the verdict is still pending; the
    // next 0.5 seconds, 1.1 after the tap, bring it.
    runtime.RunFor(0.6f);
    EXPECT_EQ(Text("QuestionNumberText"), "QUESTION: 2");
    EXPECT_FALSE(Shown("AfterAnswerPopupScreen"));
    EXPECT_FALSE(Shown("Blocker"));
    runtime.RunFor(0.5f);
    EXPECT_TRUE(Shown("AfterAnswerPopupScreen"));
    EXPECT_EQ(Text("CorrectAnswerText"), "CORRECT");
    EXPECT_EQ(Text("LivesText"), "Lives: 5");  // an answered question costs no life
    EXPECT_EQ(controller->scores, 30);
    EXPECT_TRUE(Tap("OnClickNext"));
    // The countdown had already moved on to question 2, so the verdict's control leaves that one
    // behind and lands on question 3.
    EXPECT_EQ(Text("QuestionNumberText"), "QUESTION: 3");
    EXPECT_TRUE(controller->IsTimerRunning);
}

// A round has at most 150 positions, fewer if the bank is smaller. With a bank of 5, index 4 shows
// number 5; the next call shuffles and returns to index 0 still showing 5, and the one after that
// shows 6 at index 1.
TEST_F(TriviaTest, BankIsShuffledAgainAfterItsLastPositionAndTheNumberRepeatsOnce) {
    struct Case {
        int bank;
        int positions;
    };
    for (const Case c : {Case{160, 150}, Case{5, 5}}) {
        SCOPED_TRACE(c.bank);
        Open(c.bank);
        for (int i = 1; i < c.positions; ++i) controller->NextQuestion();
        EXPECT_EQ(controller->questionIndex, c.positions - 1);
        const std::string last = "QUESTION: " + std::to_string(c.positions);
        EXPECT_EQ(Text("QuestionNumberText"), last);
        // A copy, since the next call reorders the controller's own list and the old first
        // question is needed for the comparison.
        const auto before = controller->Questions;
        controller->NextQuestion();
        EXPECT_EQ(controller->questionIndex, 0);
        EXPECT_EQ(Text("QuestionNumberText"), last);
        EXPECT_NE(controller->Questions[0].QuestionText, before[0].QuestionText);
        controller->NextQuestion();
        EXPECT_EQ(Text("QuestionNumberText"), "QUESTION: " + std::to_string(c.positions + 1));
        EXPECT_EQ(controller->questionIndex, 1);
    }
}

// With no question to ask, the blocker stays up over the options and the countdown stays off.
// Calling NextQuestion directly must change nothing either.
TEST_F(TriviaTest, EmptyBankAsksNothingAndStillQuits) {
    Open(0);
    EXPECT_TRUE(runtime.GetLog().Contains("The quiz has no questions to ask"));
    EXPECT_FALSE(controller->IsTimerRunning);
    EXPECT_TRUE(Shown("Blocker"));
    EXPECT_FALSE(Tap("Answer0"));
    controller->NextQuestion();
    EXPECT_EQ(controller->scores, 0);
    EXPECT_TRUE(Tap("OpenQuitScreen"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Tap("QuitNo"));
    // Declining to quit restarts the countdown in an ordinary game; here there is no question for
    // it to time.
    EXPECT_FALSE(controller->IsTimerRunning);
}

TEST_F(TriviaTest, QuestionWithoutAPictureKeepsThePictureBeforeIt) {
    Open(160, 1);  // every question has its picture: find one, then remove the next one's
    // Edits the controller's list after the shuffle, so index 1 is the question that NextQuestion
    // shows next.
    controller->Questions[1].QuestionImage.clear();
    const std::string first = controller->Questions[0].QuestionImage;
    EXPECT_EQ(Find("QuestionImage")->GetComponent<engine::Image>()->texture, first);
    controller->NextQuestion();
    EXPECT_EQ(Find("QuestionImage")->GetComponent<engine::Image>()->texture, first);
}

TEST_F(TriviaTest, HoldingTheBackKeySubmitsOncePerFrameThenAsksToQuit) {
    store.SetInt(FairoConstants::TriviaScores, 90);
    Open();
    runtime.GetInput().PressKey(engine::Key::Escape);
    // Each frame with the key down sends one submission, so the three steps before the release
    // give the three requests counted below. The loading screen covers the quiz until the replies
    // are in.
    runtime.Step(kFrame);
    EXPECT_TRUE(Shown("LoadingScreen"));
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    runtime.GetInput().ReleaseKey(engine::Key::Escape);
    ASSERT_TRUE(Settle());
    const auto sent = Submissions();
    ASSERT_EQ(sent.size(), 3u);
    for (const testing::Received& r : sent) {
        EXPECT_EQ(r.params.find("games")->second, "1");
        EXPECT_EQ(r.params.find("scores")->second, "90");
        EXPECT_EQ(r.params.find("user_id")->second, "42");
    }
    EXPECT_TRUE(Shown("QuitScreen"));
    EXPECT_FALSE(Shown("LoadingScreen"));
    EXPECT_FALSE(controller->IsTimerRunning);

    // On the question a fresh press of the back key means "no", as "QuitNo" does.
    PressBack();
    EXPECT_FALSE(Shown("QuitScreen"));
    EXPECT_TRUE(controller->IsTimerRunning);
    EXPECT_TRUE(Tap("OpenQuitScreen"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Tap("QuitNo"));
    EXPECT_FALSE(Shown("QuitScreen"));
    EXPECT_TRUE(controller->IsTimerRunning);
    EXPECT_TRUE(Tap("OpenQuitScreen"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Tap("QuitYes"));
    EXPECT_EQ(runtime.CurrentScene().Name(), "Home");
}

TEST_F(TriviaTest, FailedSubmissionStillOpensTheQuitScreen) {
    server.Reply("api/leaderboard", 500, "");
    Open();
    EXPECT_TRUE(Tap("OpenQuitScreen"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Shown("QuitScreen"));
    EXPECT_FALSE(Shown("LoadingScreen"));
}

// Declining to quit normally sets the countdown going again. Under an open verdict it must not, or
// the time of a question already answered would run on.
TEST_F(TriviaTest, DecliningToQuitUnderTheVerdictKeepsTheCountdownStopped) {
    Open();
    AnswerAndGoOn(true);
    Answer(true);
    runtime.RunFor(TriviaController::kVerdictDelay);
    // The verdict's shade covers the quit control: the back key still reaches the quit step.
    runtime.GetInput().PressKey(engine::Key::Escape);
    runtime.Step(kFrame);
    runtime.GetInput().ReleaseKey(engine::Key::Escape);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Tap("QuitNo"));
    EXPECT_TRUE(Shown("AfterAnswerPopupScreen"));
    EXPECT_FALSE(controller->IsTimerRunning);
}

// The stored 30 and one right answer make 60. Four wrong answers take the lives from 5 to 1, and
// the countdown takes the last, so both ways of losing a life are covered.
TEST_F(TriviaTest, LosingTheLastLifeOpensTheResults) {
    store.SetInt(FairoConstants::TriviaScores, 30);
    Open();
    AnswerAndGoOn(true);
    for (int i = 0; i < 4; ++i) AnswerAndGoOn(false);
    runtime.RunFor(30.0f + kFrame);  // the fifth life goes with an unanswered question
    EXPECT_TRUE(Shown("GameoverScreen"));
    EXPECT_FALSE(controller->IsTimerRunning);
    EXPECT_EQ(Text("GameoverScreen/Card/ExpressionText"), "GOOD JOB!");
    EXPECT_EQ(Text("GameoverScreen/Card/ScoresText"), "60");
    EXPECT_EQ(Text("CorrectQuestionsText"), "1 OUT 160");
    ASSERT_TRUE(Settle());
    // The results submit the total by themselves, once, with no control tapped.
    ASSERT_EQ(Submissions().size(), 1u);
    EXPECT_EQ(Submissions()[0].params.find("scores")->second, "60");

    EXPECT_TRUE(Tap("OnClickPlayAgain"));
    EXPECT_FALSE(Shown("GameoverScreen"));
    EXPECT_EQ(Text("LivesText"), "Lives: 5");
    EXPECT_EQ(Text("QuestionNumberText"), "QUESTION: 1");
    // Playing again resets lives and question number but keeps the total, which belongs to the
    // account and not to the round.
    EXPECT_EQ(Text("Header/ScoresText"), "60");
    EXPECT_TRUE(controller->IsTimerRunning);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Find("Answer" + std::to_string(i))->GetComponent<engine::Image>()->texture,
                  "trivia/option_normal");
}

// The cheer goes by the whole total, stored points included: 30 is still "OOPS!" and 40 is "GOOD
// JOB!". Opening the results directly saves playing five lives away for each total.
TEST_F(TriviaTest, ResultsCheerFromFortyPoints) {
    for (const auto& [stored, cheer] :
         {std::pair{0, "OOPS!"}, std::pair{30, "OOPS!"}, std::pair{40, "GOOD JOB!"}}) {
        store.SetInt(FairoConstants::TriviaScores, stored);
        Open();
        controller->OpenGameoverScreen();
        EXPECT_EQ(Text("GameoverScreen/Card/ExpressionText"), cheer) << stored;
        EXPECT_TRUE(Tap("OnClickHome"));
        EXPECT_EQ(runtime.CurrentScene().Name(), "Home");
    }
}

}  // namespace
}  // namespace fairo
