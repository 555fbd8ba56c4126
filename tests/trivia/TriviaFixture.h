// The "trivia" scene over a question bank written for the test: question "Q<i>" has the options
// "a<i>", "b<i>", "c<i>", "d<i>" in a rotating order and the answer "A<i>" (upper case, to match
// ignoring case).
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "account/FairoConstants.h"
#include "support/SceneDriver.h"
#include "trivia/QuestionScreen.h"
#include "trivia/TriviaController.h"
#include "trivia/TriviaScene.h"

namespace fairo::testing {

// Question records for the bank; `pictureEvery` > 0 gives every such question a picture.
inline std::string BankJson(int count, int pictureEvery = 0) {
    std::string json = R"({"questions": [)";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        std::string options[4] = {"a" + n, "b" + n, "c" + n, "d" + n};
        std::rotate(options, options + i % 4, options + 4);
        json += std::string(i ? "," : "") + R"({"question": "Q)" + n + R"(", "options": [")" +
                options[0] + R"(", ")" + options[1] + R"(", ")" + options[2] + R"(", ")" +
                options[3] + R"("], "answer": "A)" + n + "\"";
        if (pictureEvery > 0 && i % pictureEvery == 0)
            json += R"(, "image": "pictures/P)" + n + "\"";
        json += "}";
    }
    return json + "]}";
}

// The quiz's authored content in a folder of the test's own: the pictures of the project and
// the bank the test writes. A base ahead of the driver, so that it is there for the runtime.
struct TriviaAssets {
    TriviaAssets() {
        std::filesystem::create_directories(assets.Path() / "TriviaQuestionsDB");
        std::filesystem::create_directory_symlink(
            std::filesystem::path(FAIRO_ASSETS_DIR) / "trivia", assets.Path() / "trivia");
    }
    TempDir assets;
};

class TriviaFixture : private TriviaAssets, public SceneTest {
  protected:
    TriviaFixture() : SceneTest({.assetsDir = assets.Path()}) {
        server.Reply("api/leaderboard", 200, R"({"code": 200})");
        StandIn("Home");
        RegisterTriviaScenes(runtime);
        store.SetString(FairoConstants::UserId, "42");
    }

    // Writes the bank and opens the quiz at its first question.
    void Open(int questions = 160, int pictureEvery = 0) {
        std::ofstream(assets.Path() / "TriviaQuestionsDB" / "QuestionBank.json")
            << BankJson(questions, pictureEvery);
        SceneTest::Open("trivia");
        controller = runtime.CurrentScene().FindComponent<TriviaController>();
        ASSERT_NE(controller, nullptr);
    }

    // The option button showing the right (or a wrong) answer to the question on screen.
    std::string Option(bool right) {
        const Question& q = controller->questionScreen->currentQuestion;
        for (int i = 0; i < 4; ++i)
            if ((UpperCase(q.Options[i]) == UpperCase(q.CorrectAnswer)) == right)
                return "Answer" + std::to_string(i);
        return "";
    }
    void Answer(bool right) { EXPECT_TRUE(Tap(Option(right))); }

    // Answers, waits for the verdict and moves on.
    void AnswerAndGoOn(bool right) {
        Answer(right);
        runtime.RunFor(TriviaController::kVerdictDelay);
        EXPECT_TRUE(Tap("OnClickNext"));
    }

    std::vector<Received> Submissions() const { return RequestsTo("api/leaderboard"); }

    TriviaController* controller = nullptr;
};

}  // namespace fairo::testing
