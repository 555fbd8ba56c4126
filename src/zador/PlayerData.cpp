/*
 * Keeps the running score in static state, mirrors it to the preferences and picks the best
 * score's key by CurrentGameMode, which must therefore be set before points are added.
 */
#include "zador/PlayerData.h"

#include "engine/core/Runtime.h"
#include "engine/store/Preferences.h"
#include "zador/SoundManager.h"
#include "zador/ZadorKeys.h"

namespace fairo {

int PlayerData::PlayerBestScore(engine::Runtime& runtime) {
    return runtime.GetService<engine::Preferences>().GetInt(
        ZadorKeys::PlayerBestScore(CurrentGameMode));
}

void PlayerData::SetPlayerBestScore(engine::Runtime& runtime, int score) {
    runtime.GetService<engine::Preferences>().SetInt(ZadorKeys::PlayerBestScore(CurrentGameMode),
                                                     score);
}

void PlayerData::increasePlayerScore(engine::Runtime& runtime, int points) {
    PlayerScore += points;
    runtime.GetService<engine::Preferences>().SetInt(ZadorKeys::Score, PlayerScore);
    // A tie is not a new best: with 20 stored, reaching 20 changes nothing and 21 is stored. Each
    // later gain in the same play then counts as a new best again.
    if (PlayerScore > PlayerBestScore(runtime)) {
        SetPlayerBestScore(runtime, PlayerScore);
        WithSound(runtime, &SoundManager::PlayApplauseSound);
    }
}

}  // namespace fairo
