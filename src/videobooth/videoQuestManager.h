// The question panel's quiz: one question about the video just watched, its answers each on a
// control under its own parent ("Option0" ... "Option3"), the right one named "Correct" and the
// others "Wrong", and a close control "Cross". Any of the three ends the question with its
// award into "VideoBoothScores" (always stored, and reported) and closes the panel shortly
// after; a question is answered once.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "videobooth/VideoQuestions.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace fairo {

class VideoBoothHandler;

class videoQuestManager : public engine::Component {
  public:
    static constexpr int kCorrectPoints = 700;
    static constexpr int kWrongPoints = 500;
    static constexpr int kCrossPoints = 500;
    static constexpr float kCloseAfterAnswer = 2.5f;
    static constexpr float kCloseAfterCross = 0.5f;

    std::string currentSprite;
    std::string correctSprite;
    std::string wrongSprite;
    std::string correctTickSprite;
    std::string wrongTickSprite;
    engine::Weak<engine::Image> correctOption;
    engine::Weak<VideoBoothHandler> videoBoothHandler;
    std::string pointsText;
    std::string scoreText;
    std::string status;

    // Where the panel shows the question and where the award texts go.
    engine::Weak<engine::Label> QuestionText;
    std::array<engine::Weak<engine::SceneObject>, VideoQuestions::kMaxAnswers> Options;
    engine::Weak<engine::Label> PointsLabel;
    engine::Weak<engine::Label> ScoreLabel;
    engine::Weak<engine::Label> TotalLabel;

    // Finds the booth's handler when the scene has not set it.
    void Init();
    // Puts the question on the panel, every answer neutral again.
    void Ask(const VideoQuestion& question);
    void onClick(engine::SceneObject& control);

  protected:
    void OnCreate() override;

  private:
    void Reset();
    // Adds to the counter, stores and reports it; answers the stored value.
    int Add(int points);
    void Finish(float closeAfter);

    bool answered_ = false;
};

}  // namespace fairo
