/*
 * Fills in one roster row and, when the row belongs to this client's own player, publishes that
 * player's starting properties to the room. Initialize has to run before OnStart, because the
 * owner number it stores decides which of OnStart's two setups applies. The Update methods then
 * push values into the widgets, skipping a widget whose weak reference is empty.
 */
#include "scribble/PlayerListEntry.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "scribble/MultiplayerManager.h"
#include "scribble/RoomNetwork.h"
#include "scribble/ScribbleConstants.h"

namespace fairo {

void PlayerListEntry::Initialize(int playerId, std::string playerName) {
    ownerId = playerId;
    PlayerName = std::move(playerName);
    if (engine::Label* name = PlayerNameText.Get())
        name->text = PlayerName;
}

void PlayerListEntry::OnStart() {
    UpdateScores(0);
    UpdatePlayerDrawing(false);
    UpdateHasGuessed(false);
    engine::Toggle* mic = MicToggle.Get();
    if (!IsLocalPlayer()) {
        if (mic) {
            // On another player's row the toggle serves as a picture. OnStart returns before it
            // sets multiplayer here, so a toggle event from SetIsOn finds no match to mute.
            mic->interactable = false;
            mic->SetIsOn(false);
            if (auto* graphic = mic->Object().GetComponent<engine::Image>())
                graphic->texture = SpeakerIcon;
        }
        return;
    }
    if (auto* match = GetScene().FindComponent<MultiplayerManager>())
        multiplayer = engine::WeakRef(*match);
    // RoomNetwork drops this request outside a room, so the row must start after the join for the
    // values to reach the other clients.
    GetRuntime().GetService<RoomNetwork>().SetLocalPlayerProperties(
        {{ScribbleConstants::PLAYER_DRAWING, isPlayerDrawing}, {ScribbleConstants::SCORES, 0}});
    if (mic)
        mic->Object().SetActive(true);
}

bool PlayerListEntry::IsLocalPlayer() const {
    // Zero marks a row without an owner. Without this test such a row would match a client that
    // has no actor number yet, which is also held as zero.
    return ownerId != 0 && ownerId == GetRuntime().GetService<RoomNetwork>().LocalActorNumber();
}

void PlayerListEntry::UpdateScores(int newScores) {
    scores = newScores;
    if (engine::Label* label = ScoresText.Get())
        label->text = std::to_string(scores);
}

void PlayerListEntry::UpdatePlayerDrawing(bool drawing) {
    if (engine::Image* marker = PlayerDrawingImage.Get())
        marker->Object().SetActive(drawing);
}

void PlayerListEntry::UpdateHasGuessed(bool guessed) {
    HasGuessed = guessed;
    if (engine::Image* image = PlayerColorImage.Get())
        image->color = guessed ? GuessedColor : NormalColor;
}

void PlayerListEntry::ResetHasGuessed() {
    if (!IsLocalPlayer())
        GetRuntime().GetService<RoomNetwork>().SetLocalPlayerProperties(
            {{ScribbleConstants::HAS_GUESSED, false}});
}

void PlayerListEntry::ToggleMic(bool isOn) {
    if (MultiplayerManager* match = multiplayer.Get())
        match->ToggleTransmission(isOn);
}

void PlayerListEntry::IsSpeaking(bool speaking) {
    if (engine::Image* indicator = SpeakingIndicator.Get())
        indicator->color = speaking ? kSpeakingColor : engine::Color::White();
}

}  // namespace fairo
