// How the video players of one runtime keep pace with their decoders. By default each frame
// waits for the decoder to reach the player's time (and a mixdown waits for the sound), so a
// run of fixed frames shows the same picture at the same time in every run. The window turns
// that off: a slow source must never stall its frame loop, and a late picture shows when it
// comes.
#pragma once

#include "engine/core/Service.h"

namespace engine {

class Runtime;

class VideoService : public Service {
  public:
    explicit VideoService(Runtime&) {}

    bool WaitsForFrames() const { return waitForFrames_; }
    void SetWaitForFrames(bool wait) { waitForFrames_ = wait; }

  private:
    bool waitForFrames_ = true;
};

}  // namespace engine
