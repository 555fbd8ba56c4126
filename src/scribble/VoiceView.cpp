/*
 * Splits on ownership at start: another player's copy just notes its owner's number, while the
 * player's own copy opens the recorder and routes incoming frames to playout. Later calls go by
 * those fields: updates capture if there is a recorder, destruction forgets a nonzero speaker.
 * Build adds RoomView because OnStart reads ownership from it.
 */
#include "scribble/VoiceView.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/media/VoiceService.h"
#include "engine/net/RoomClient.h"
#include "scribble/RoomView.h"

namespace fairo {

engine::SceneObject& VoiceView::Build(engine::Scene& scene) {
    engine::SceneObject& user = scene.CreateObject(kTemplate);
    user.AddComponent<RoomView>();
    user.AddComponent<VoiceView>();
    return user;
}

void VoiceView::OnStart() {
    const RoomView* view = Object().GetComponent<RoomView>();
    if (!view)
        return;
    auto& voice = GetRuntime().GetService<engine::VoiceService>();
    if (!view->IsMine()) {
        speaker_ = view->OwnerActorNumber();
        return;
    }
    // Listening is set up even when this yields no recorder, so a player without a microphone
    // still hears the others.
    recorder_ = voice.OpenRecorder();
    GetRuntime().GetService<engine::RoomClient>().ListenToVoice(
        Object(), [&voice](const engine::RoomClient::VoiceFrame& frame) {
            voice.Hear(frame.speaker, frame.bytes);
        });
}

void VoiceView::OnUpdate() {
    if (!recorder_)
        return;
    auto& client = GetRuntime().GetService<engine::RoomClient>();
    recorder_->Capture([&client](std::string frame) { client.SendVoice(std::move(frame)); });
}

void VoiceView::OnDestroy() {
    if (speaker_ != 0)
        GetRuntime().GetService<engine::VoiceService>().Forget(speaker_);
}

}  // namespace fairo
