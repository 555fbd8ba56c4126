/*
 * Checks the trivia question bank apart from the quiz screen: the shuffle, the parser, the
 * authored bank and its replacement by a content folder. The shuffle tests label questions with
 * their starting positions, so the shuffled order can be read back as a permutation. The bank
 * tests go from JSON text through Parse, or from files through Load, and look at both the
 * resulting questions and the captured log. The content folder test builds a whole runtime over a
 * temporary folder, because its resources must know that folder before Load asks for the bank.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "support/TempDir.h"
#include "trivia/QuestionDataBase.h"
#include "trivia/QuestionScreen.h"
#include "trivia/RandomiseData.h"

namespace fairo {
namespace {

// The text of a question is its starting index, so after a shuffle the text at position p tells
// where that question came from.
std::vector<Question> Numbered(int count) {
    std::vector<Question> questions(count);
    for (int i = 0; i < count; ++i) questions[i].QuestionText = std::to_string(i);
    return questions;
}

// The shuffle draws each partner from the positions before it, so its result is always one
// cycle through the whole bank: no question keeps its place, and following "the question now
// at position p came from position q" from any start visits every position.
TEST(RandomiseDataTest, MovesEveryQuestionInOneCycle) {
    for (int count : {2, 3, 10, 160}) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            engine::Random random(seed);
            auto questions = Numbered(count);
            RandomiseData(questions, random);
            std::vector<int> from(count);
            for (int p = 0; p < count; ++p) from[p] = std::stoi(questions[p].QuestionText);
            // A repeated index must end the test here. With from = {1, 2, 1} the walk below would
            // go 1, 2, 1, 2 and never come back to 0.
            std::set<int> distinct(from.begin(), from.end());
            ASSERT_EQ(static_cast<int>(distinct.size()), count);
            int p = 0, steps = 0;
            do {
                ASSERT_NE(from[p], p) << "count " << count << " seed " << seed;
                p = from[p];
                ++steps;
            } while (p != 0);
            // The step count rules out several shorter cycles, which the check on from[p] alone
            // lets through. Ten questions swapped in five pairs would all have moved, yet the walk
            // would be back at 0 after 2 steps instead of 10.
            EXPECT_EQ(steps, count) << "count " << count << " seed " << seed;
        }
    }
}

// One question has no partner to change places with, so the rule that every question moves starts
// at a count of two.
TEST(RandomiseDataTest, LeavesBanksOfOneOrNoneAlone) {
    engine::Random random(3);
    auto one = Numbered(1);
    RandomiseData(one, random);
    EXPECT_EQ(one[0].QuestionText, "0");
    std::vector<Question> none;
    RandomiseData(none, random);
    EXPECT_TRUE(none.empty());
}

// The authored bank: every question can be asked and judged, and its picture exists.
TEST(QuestionDataBaseTest, AuthoredBankIsPlayable) {
    engine::Log log;
    log.SetEcho(false);
    const engine::Resources resources{std::filesystem::path(FAIRO_ASSETS_DIR)};
    const auto bank = QuestionDataBase::Load(resources, log);
    ASSERT_TRUE(bank);
    EXPECT_GE(bank->Questions.size(), 150u);
    std::set<std::string> texts;
    for (const Question& q : bank->Questions) {
        // Text and picture together form the key: the same wording may appear twice if the
        // pictures differ, but not if only the case differs.
        EXPECT_TRUE(texts.insert(UpperCase(q.QuestionText) + q.QuestionImage).second)
            << q.QuestionText;
        ASSERT_EQ(q.Options.size(), 4u) << q.QuestionText;
        // Exactly one option may match. With none the question could not be answered rightly, and
        // with two more than one button would count as right.
        const auto matches = std::count_if(q.Options.begin(), q.Options.end(), [&](auto& o) {
            return UpperCase(o) == UpperCase(q.CorrectAnswer);
        });
        EXPECT_EQ(matches, 1) << q.QuestionText;
        if (!q.QuestionImage.empty()) {
            EXPECT_TRUE(resources.Find(q.QuestionImage, "png")) << q.QuestionImage;
        }
    }
    EXPECT_TRUE(log.Captured().empty());
}

TEST(QuestionDataBaseTest, RefusesWhatIsNoBankAndSkipsRecordsThatCannotBeAsked) {
    engine::Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    // In turn: empty text, an array at the top level, questions that are an object instead of a
    // list, and JSON cut off in the middle.
    for (const char* notABank : {"", "[1, 2]", R"({"questions": {}})", "{\"questions\": ["})
        EXPECT_FALSE(QuestionDataBase::Parse(notABank, log)) << notABank;

    // One good record stands before three that fail for different reasons: empty text, missing
    // options, and options given as a string. The bad ones must not cost the bank its good one.
    const auto bank = QuestionDataBase::Parse(
        R"({"questions": [{"question": "Kept", "options": ["x", "y"], "answer": "x"},
                          {"question": "", "options": ["x"], "answer": "x"},
                          {"question": "No options", "answer": "x"},
                          {"question": "Options not a list", "options": "x", "answer": "x"}]})",
        log);
    ASSERT_TRUE(bank);
    ASSERT_EQ(bank->Questions.size(), 1u);
    EXPECT_EQ(bank->Questions[0].QuestionText, "Kept");
    EXPECT_EQ(bank->Questions[0].Options, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(bank->Questions[0].QuestionImage.empty());
}

// An organiser's content folder brings its own bank; one that does not load gives way to the
// built-in bank, with one log line naming it.
TEST(QuestionDataBaseTest, AContentFolderReplacesTheBankUnlessItsBankIsBroken) {
    // A count of 1 is compared exactly and marks the folder's own bank; 150 is a lower bound for
    // the built-in bank. A null logged means that no line is expected.
    struct Case {
        const char* bank;
        std::size_t questions;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"questions": [{"question": "Whose fair?", "options": ["Ours", "Theirs"],
                            "answer": "Ours"}]})",
         1, nullptr},
        {R"({"questions": [)", 150, "QuestionBank.json does not load (The question bank holds"},
        {R"({"questions": [{"question": "", "options": []}]})", 150,
         "QuestionBank.json does not load (The question bank holds no question"},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        const auto content = dir.Path() / "content";
        std::filesystem::create_directories(content / "TriviaQuestionsDB");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the runtime exists to read it.
        std::ofstream(content / "TriviaQuestionsDB" / "QuestionBank.json") << c.bank;
        engine::Runtime runtime({.dataDir = dir.Path() / "data",
                                 .assetsDir = FAIRO_ASSETS_DIR,
                                 .contentDir = content,
                                 .echoLog = false});
        runtime.GetLog().SetCapture(true);

        const auto bank =
            QuestionDataBase::Load(runtime.GetService<engine::Resources>(), runtime.GetLog());
        ASSERT_TRUE(bank) << c.bank;
        if (c.questions == 1) {
            ASSERT_EQ(bank->Questions.size(), 1u);
            EXPECT_EQ(bank->Questions[0].QuestionText, "Whose fair?");
            EXPECT_TRUE(runtime.GetLog().Captured().empty());
            // This case has a null logged, so it must not reach the log checks below.
            continue;
        }
        EXPECT_GE(bank->Questions.size(), c.questions) << c.bank;
        ASSERT_EQ(runtime.GetLog().Captured().size(), 1u) << c.bank;
        EXPECT_TRUE(runtime.GetLog().Contains(c.logged)) << runtime.GetLog().Captured()[0];
        EXPECT_TRUE(runtime.GetLog().Contains(content.string())) << c.bank;
    }
}

}  // namespace
}  // namespace fairo
