/*
 * Runs the quiz on the question panel. Ask writes the answers onto the option controls and names
 * each control by whether it is right; onClick later judges a click by that name alone. A click
 * then goes through Add, which raises the stored score, and Finish, which shows the texts and
 * schedules the closing. The answered_ flag and correctOption carry the state between the two, and
 * Ask renews both.
 */
#include "videobooth/videoQuestManager.h"

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/WebService.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "videobooth/VideoBoothHandler.h"

namespace fairo {

namespace {

// Answers null for an index past the end, so a control built without a caption or tick is skipped.
engine::SceneObject* Child(engine::SceneObject& object, std::size_t index) {
    return index < object.Children().size() ? object.Children()[index] : nullptr;
}

// Does nothing for a null object or one without an Image, so callers can pass the result of a
// lookup unchecked.
void SetImage(engine::SceneObject* object, const std::string& sprite) {
    if (engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr)
        image->texture = sprite;
}

// Relies on the caption being the control's first child; onClick expects the tick as the second.
void SetCaptionColour(engine::SceneObject* control, engine::Color colour) {
    engine::SceneObject* first = control ? Child(*control, 0) : nullptr;
    if (engine::Label* caption = first ? first->GetComponent<engine::Label>() : nullptr)
        caption->color = colour;
}

}  // namespace

void videoQuestManager::OnCreate() {
    Init();
    Reset();
}

void videoQuestManager::Init() {
    // A handler already set is kept; the scene is searched only when there is none.
    if (!videoBoothHandler.Get())
        if (auto* found = GetScene().FindComponent<VideoBoothHandler>())
            videoBoothHandler = engine::WeakRef(*found);
}

void videoQuestManager::Reset() {
    // Works by tag over the scene, not just over Options, so anything else tagged "buttons" or
    // "tick" is reset too.
    for (engine::SceneObject* button : GetScene().FindWithTag("buttons")) {
        SetImage(button, currentSprite);
        SetCaptionColour(button, engine::Color::Black());
    }
    for (engine::SceneObject* tick : GetScene().FindWithTag("tick")) tick->SetActive(false);
}

void videoQuestManager::Ask(const VideoQuestion& question) {
    SetText(QuestionText, question.question);
    // Cleared first, so that the previous question's control is not marked as right if the new one
    // has no Image.
    correctOption = {};
    for (std::size_t i = 0; i < Options.size(); ++i) {
        engine::SceneObject* option = Options[i].Get();
        if (!option)
            continue;
        // With three answers, options 0 to 2 are shown and option 3 is hidden.
        option->SetActive(i < question.answers.size());
        engine::SceneObject* control = Child(*option, 0);
        if (!control || i >= question.answers.size())
            continue;
        const bool right = static_cast<int>(i) == question.correct;
        // This name is the verdict that onClick reads. Renaming these controls elsewhere would
        // make their clicks be ignored or misjudged.
        control->SetName(right ? "Correct" : "Wrong");
        if (engine::SceneObject* caption = Child(*control, 0))
            if (auto* label = caption->GetComponent<engine::Label>())
                label->text = question.answers[i];
        if (right)
            if (auto* image = control->GetComponent<engine::Image>())
                correctOption = engine::WeakRef(*image);
    }
    answered_ = false;
    status.clear();
    Reset();
}

// A stored 1200 plus 700 gives 1900; that new total, not the 700, is stored, submitted and shown.
int videoQuestManager::Add(int points) {
    AccountStore store(GetRuntime());
    const int value = store.GetInt(FairoConstants::VideoBoothScores) + points;
    store.SetInt(FairoConstants::VideoBoothScores, value);
    WebService::SubmitLeaderboardScores(Games::VideoBooth, value, nullptr).Start(Object());
    SetText(TotalLabel, std::to_string(value));
    return value;
}

void videoQuestManager::onClick(engine::SceneObject& control) {
    const std::string& name = control.Name();
    // Other names return before answered_ is set, so a stray click does not use up the question.
    if (answered_ || (name != "Correct" && name != "Wrong" && name != "Cross"))
        return;
    answered_ = true;
    // Fetched before the verdict, since a wrong answer and a close both reveal the right control.
    // It may be null, hence the checks below.
    engine::Image* right = correctOption.Get();
    if (name == "Correct") {
        SetImage(&control, correctSprite);
        if (engine::SceneObject* tick = Child(control, 1)) {
            SetImage(tick, correctTickSprite);
            tick->SetActive(true);
        }
        if (VideoBoothHandler* handler = videoBoothHandler.Get())
            handler->CorrectAnswerScore += VideoBoothHandler::kCorrectAnswerPoints;
        pointsText = "200 pts for answer correctly\n\n500 pts for watching the vedio";
        // Add must run before Finish, because the score text is built from the total it returns.
        // The 700 points are the 200 and 500 named in the text above.
        scoreText = "SCORE: " + std::to_string(Add(kCorrectPoints));
        Finish(kCloseAfterAnswer);
    } else if (name == "Wrong") {
        SetImage(&control, wrongSprite);
        if (engine::SceneObject* tick = Child(control, 1)) {
            SetImage(tick, wrongTickSprite);
            tick->SetActive(true);
        }
        if (right)
            right->texture = correctSprite;
        SetCaptionColour(&control, engine::Color::White());
        SetCaptionColour(right ? &right->Object() : nullptr, engine::Color::White());
        pointsText = "500 pts for watching the vedio";
        scoreText = "SCORE: " + std::to_string(Add(kWrongPoints));
        Finish(kCloseAfterAnswer);
    } else {
        // Closing still reveals the right answer, but without a tick or white captions, and the
        // panel goes after 0.5 seconds instead of 2.5.
        if (right)
            right->texture = correctSprite;
        pointsText = "500 pts for watching the vedio";
        scoreText = "SCORE: " + std::to_string(Add(kCrossPoints));
        Finish(kCloseAfterCross);
    }
    status = "last";
}

void videoQuestManager::Finish(float closeAfter) {
    SetText(PointsLabel, pointsText);
    SetText(ScoreLabel, scoreText);
    // The panel closes over the finished panel, which now shows the award texts.
    After(closeAfter, [this] {
        // The handler is looked up when the delay ends, not when it starts, as it may have gone in
        // between.
        if (VideoBoothHandler* handler = videoBoothHandler.Get())
            if (engine::SceneObject* panel = handler->QuestionPanel.Get())
                panel->SetActive(false);
    });
}

}  // namespace fairo
