// The match's limits, and the names of the room and player properties it keeps in the room.
#pragma once

namespace fairo {

struct ScribbleConstants {
    // Seconds of a drawing turn; also the divisor of the score of a right guess.
    static constexpr int MAX_TIME_TO_GUESS = 45;
    // Points of a right guess with the whole time left.
    static constexpr int MAX_SCORES = 100;
    static constexpr int MAX_PLAYERS_IN_ROOM = 10;
    // Players needed before a match starts.
    static constexpr int MIN_PLAYERS_INROOM = 3;
    // Rounds of a match; a round is one turn for every player in the roster at its start.
    static constexpr int MAX_ROUNDS = 3;

    // Player properties. One key holds a player's score.
    static constexpr const char* SCORES = "PlayerTurns";
    static constexpr const char* PLAYER_TURNS = SCORES;
    static constexpr const char* PLAYER_DRAWING = "IsPlayerDrawing";
    static constexpr const char* HAS_GUESSED = "PlayerHasGuessed";
    static constexpr const char* IS_SPEAKING = "PlayerSpeaking";
    // Set by a player whose match has ended, just before it leaves the room: the others keep
    // its row for their own ranking instead of treating the leave as a player quitting.
    static constexpr const char* HAS_FINISHED = "PlayerHasFinished";

    // Room properties. The master keeps the turn count: the round of the current turn (from
    // 1) and how many turns of that round come after it.
    static constexpr const char* GAME_STARTED = "HasGameStarted";
    static constexpr const char* ROUND = "MatchRound";
    static constexpr const char* ROUND_TURNS_LEFT = "RoundTurnsLeft";

    // Preferences key of the player's name, which the chat reads.
    static constexpr const char* PLAYER_NAME = "PlayerName";
};

}  // namespace fairo
