// Shows a video's running time beside its length ("0:03 / 0:08") while the video area has no
// decoded picture to show.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Label.h"

namespace fairo {

class VideoTimeText : public engine::Component {
  public:
    engine::Weak<engine::VideoPlayer> player;
    engine::Weak<engine::Label> label;

  protected:
    void OnUpdate() override;
};

}  // namespace fairo
