// The booth's quit screen (opened by the back key, "QuitYes" returns to the hub) and the
// question panel, which the controller opens when a first watch has earned its award.
#pragma once

#include "engine/core/BackKeyGate.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"

namespace fairo {

class VideoBoothHandler : public engine::Component {
  public:
    static constexpr int kCorrectAnswerPoints = 200;

    engine::Weak<engine::SceneObject> QuitScreen;
    engine::Weak<engine::SceneObject> QuestionPanel;
    int CorrectAnswerScore = 0;
    int watchedVideoScore = 0;

    void OpenQuitScreen();
    void QuitYes();
    void QuitNo();
    void enableQuestionPanel();

  protected:
    void OnUpdate() override;

  private:
    engine::BackKeyGate backKey_;
};

}  // namespace fairo
