// One page of the first-time intro. Its next control shows the following page and hides this
// one; the last page's control starts the welcome video, whose end credits the first video
// booth points and, once the server has answered, opens the hub.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "engine/media/AudioSource.h"

namespace fairo {

class StartSceneManaget : public engine::Component {
  public:
    engine::Weak<engine::SceneObject> Next;
    // The page this component's object sits on.
    engine::Weak<engine::SceneObject> Previous;
    // The welcome video: an object with a VideoPlayer.
    engine::Weak<engine::SceneObject> vid;
    // Hidden when the video starts (the pages).
    engine::Weak<engine::SceneObject> can;
    engine::Weak<engine::AudioSource> backGroundMusic;

    void OnClickNext();
    void lastNext();

    // What the welcome video is worth to the video booth counter.
    static constexpr int kWelcomeVideoPoints = 500;

  protected:
    void OnCreate() override;

  private:
    void VideoEnded();
};

}  // namespace fairo
