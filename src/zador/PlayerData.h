// The play in progress: its place and score, and the best score of each place.
#pragma once

namespace engine {
class Runtime;
}

namespace fairo {

class PlayerData {
  public:
    static inline int CurrentGameMode = 0;
    static inline int PlayerScore = 0;

    // The best score of the current place, stored under "PlayerBestScore" and its number.
    static int PlayerBestScore(engine::Runtime& runtime);
    static void SetPlayerBestScore(engine::Runtime& runtime, int score);
    // Adds points, stores the score under "score" and a new best with applause.
    static void increasePlayerScore(engine::Runtime& runtime, int points);
};

}  // namespace fairo
