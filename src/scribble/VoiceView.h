// The voice component of a "VoiceUser" object, which each player network-instantiates on
// joining a room. On the player's own copy it holds the recorder (none without a microphone),
// sends every frame recorded to the room's other players and passes every frame heard to the
// runtime's voice playout. Every copy of another player stands for that player's voice, which
// is forgotten when the copy goes (the player left).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/media/VoiceRecorder.h"

namespace fairo {

class VoiceView : public engine::Component {
  public:
    // The template the match network-instantiates.
    static constexpr const char* kTemplate = "VoiceUser";
    static engine::SceneObject& Build(engine::Scene& scene);

    // The recorder of the local copy, once started; none on the others' copies.
    engine::VoiceRecorder* Recorder() const { return recorder_.get(); }

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<engine::VoiceRecorder> recorder_;
    int speaker_ = 0;  // the owner of another player's copy
};

}  // namespace fairo
