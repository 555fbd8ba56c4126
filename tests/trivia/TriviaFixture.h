// The "trivia" scene in a runtime whose event server is a canned loopback server, over a
// question bank written for the test: question "Q<i>" has the options "a<i>", "b<i>", "c<i>",
// "d<i>" in a rotating order and the answer "A<i>" (upper case, to match ignoring case).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/HeadlessAudioBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/CannedServer.h"
#include "support/Pump.h"
#include "support/TempDir.h"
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

class TriviaFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    TriviaFixture() {
        std::filesystem::create_directories(assets() / "TriviaQuestionsDB");
        std::filesystem::create_directory_symlink(
            std::filesystem::path(FAIRO_ASSETS_DIR) / "trivia", assets() / "trivia");
        runtime.GetLog().SetCapture(true);
        runtime.GetService<ServerSettings>().SetBaseUrl(server.BaseUrl());
        server.Reply("api/leaderboard", 200, R"({"code": 200})");
        runtime.RegisterScene("Home", [](engine::Scene& s) { s.CreateObject("Hub"); });
        RegisterTriviaScenes(runtime);
        store.SetString(FairoConstants::UserId, "42");
    }

    std::filesystem::path assets() const { return dir.Path() / "assets"; }

    // Writes the bank and opens the quiz at its first question.
    void Open(int questions = 160, int pictureEvery = 0) {
        std::ofstream(assets() / "TriviaQuestionsDB" / "QuestionBank.json")
            << BankJson(questions, pictureEvery);
        runtime.LoadScene("trivia");
        runtime.Step(kFrame);  // builds the scene
        runtime.Step(kFrame);  // the controller starts
        controller = runtime.CurrentScene().FindComponent<TriviaController>();
        ASSERT_NE(controller, nullptr);
    }

    engine::SceneObject* Find(const std::string& path) { return runtime.CurrentScene().Find(path); }
    bool Shown(const std::string& path) { return Find(path) != nullptr; }
    std::string Text(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return o && o->GetComponent<engine::Label>() ? o->GetComponent<engine::Label>()->text
                                                     : "<none>";
    }

    // Presses and releases the pointer on the object, as a finger would: whatever lies on top
    // there takes the press. True when that was the object itself.
    bool Tap(const std::string& path) {
        engine::SceneObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o)
            return false;
        const engine::Vec2 at = engine::ScreenRectOf(*o).Center();
        const bool reached = runtime.GetService<engine::UiSystem>().HitAt(at) == o;
        runtime.GetInput().PressPointer(at);
        runtime.Step(kFrame);
        runtime.GetInput().ReleasePointer(at);
        runtime.Step(kFrame);
        return reached;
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

    std::vector<Received> Submissions() const {
        std::vector<Received> found;
        for (const Received& r : server.Requests())
            if (r.path == "/admin/api/leaderboard")
                found.push_back(r);
        return found;
    }

    const engine::HeadlessAudioBackend& Sounds() {
        return static_cast<engine::HeadlessAudioBackend&>(
            runtime.GetService<engine::AudioService>().Backend());
    }

    CannedServer server;
    TempDir dir;
    engine::Runtime runtime{{.dataDir = dir.Path() / "data",
                             .assetsDir = dir.Path() / "assets",
                             .seed = 7,
                             .echoLog = false}};
    AccountStore store{runtime};
    TriviaController* controller = nullptr;
};

}  // namespace fairo::testing
