// The booth's questions as the content folder gives them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "videobooth/VideoQuestions.h"

namespace fairo {
namespace {

TEST(VideoQuestionsTest, EveryDemoVideoHasAQuestionThatCanBeAsked) {
    engine::Log log;
    log.SetEcho(false);
    const VideoQuestions questions = VideoQuestions::Load(engine::Resources(FAIRO_ASSETS_DIR), log);
    // Eight different titles are looked up below, so a count of eight leaves no room for a
    // question under another title.
    EXPECT_EQ(questions.Size(), 8u);
    for (const char* video :
         {"Welcome to the Fairo", "What the fair is for", "Morning at the harbour branch",
          "The hill branch after hours", "A market day at the square branch",
          "Harbour branch cheer", "Hill branch cheer", "Square branch cheer"})
        EXPECT_NE(questions.For(video), nullptr) << video;
    // A video without a question gives a null pointer, which callers have to check before they
    // read it.
    EXPECT_EQ(questions.For("An organiser's upload"), nullptr);
}

TEST(VideoQuestionsTest, QuestionsThatCannotBeAskedAreLeftOut) {
    engine::Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    // Each entry after A breaks one rule: B has a single answer, C's correct index 2 is past its
    // last index 1, D's question is empty and E has five answers.
    const auto questions = VideoQuestions::Parse(R"({"questions": [
        {"video": "A", "question": "Q?", "answers": ["x", "y"], "correct": 1},
        {"video": "B", "question": "Q?", "answers": ["only one"], "correct": 0},
        {"video": "C", "question": "Q?", "answers": ["x", "y"], "correct": 2},
        {"video": "D", "question": "", "answers": ["x", "y"], "correct": 0},
        {"video": "E", "question": "Q?", "answers": ["1", "2", "3", "4", "5"], "correct": 0}]})",
                                                 log);
    ASSERT_TRUE(questions);
    EXPECT_EQ(questions->Size(), 1u);
    EXPECT_EQ(questions->For("A")->correct, 1);
    // Entries are numbered from 0 in the log, so 1 is B, the second.
    EXPECT_TRUE(log.Contains("Video question 1 cannot be asked"));
    // A bad entry is dropped, but a top level that is not an object fails the whole parse.
    EXPECT_FALSE(VideoQuestions::Parse("[]", log));
}

}  // namespace
}  // namespace fairo
