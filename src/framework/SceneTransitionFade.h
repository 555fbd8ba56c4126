// Fades the screens' viewport to black and back: half the duration to cover it, half to uncover it.
#pragma once

#include "engine/core/Math.h"
#include "framework/SceneTransition.h"

namespace framework {

class SceneTransitionFade : public SceneTransition {
  public:
    static constexpr engine::Color kCover = engine::Color::Black();

    void create(SceneTransitionCompletedDelegate entryCompleted,
                SceneTransitionCompletedDelegate exitCompleted, float duration) override;
    void startSceneTransitionEntry() override { start(Phase::Covering); }
    void startSceneTransitionExit() override { start(Phase::Uncovering); }

    // How far the screen is covered, 0 to 1.
    float Cover() const { return cover_; }

  protected:
    void OnUpdate() override;

  private:
    enum class Phase { Idle, Covering, Uncovering };

    void start(Phase phase);
    void show();

    Phase phase_ = Phase::Idle;
    float cover_ = 0;
};

}  // namespace framework
