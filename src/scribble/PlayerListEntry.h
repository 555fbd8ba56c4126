// One player's row of the match's roster, on every client: name, score, a marker while the
// player draws, a tint once the player has guessed the word, a speaking indicator and, on the
// local player's own row, the microphone toggle. The match controller makes, feeds and
// destroys the rows; the local player's row also publishes that player's starting properties.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace engine {
class Image;
class Label;
class Toggle;
}  // namespace engine

namespace fairo {

class MultiplayerManager;

class PlayerListEntry : public engine::Component {
  public:
    // Red 1, green 0.92156863, blue 0.015686275: bytes 255, 235, 4.
    static constexpr engine::Color kSpeakingColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    engine::Weak<engine::Label> PlayerNameText;
    engine::Weak<engine::Label> ScoresText;
    engine::Weak<engine::Toggle> MicToggle;
    engine::Weak<engine::Image> PlayerColorImage;
    engine::Weak<engine::Image> SpeakingIndicator;
    // The picture the toggle shows on other players' rows.
    std::string SpeakerIcon;
    engine::Weak<engine::Image> PlayerDrawingImage;
    engine::Color GuessedColor = engine::Color::White();
    engine::Color NormalColor = engine::Color::White();

    int ownerId = 0;
    std::string PlayerName;
    bool isPlayerDrawing = false;
    int scores = 0;
    bool HasGuessed = false;
    engine::Weak<MultiplayerManager> multiplayer;

    void Initialize(int playerId, std::string playerName);
    void UpdateScores(int newScores);
    // Shows or hides the drawing marker; `isPlayerDrawing` keeps the value published at start.
    void UpdatePlayerDrawing(bool drawing);
    void UpdateHasGuessed(bool guessed);
    // On another player's row: clears the local player's "guessed" flag. Nothing on its own.
    void ResetHasGuessed();
    // The microphone toggle's handler: on mutes the local player.
    void ToggleMic(bool isOn);
    void IsSpeaking(bool speaking);

    bool IsLocalPlayer() const;

  protected:
    void OnStart() override;
};

}  // namespace fairo
