// Runs a Scribble match on one client: signs in to the room service, joins or makes a room,
// keeps the roster, starts the match once three players are in, and then goes turn by turn: the
// drawer picks a word, the others guess it against a 45-second clock, a right guess scores by
// the time left, each turn ends with the score table, and the master picks the next drawer.
//
// Decisions are spread over the clients: every client runs its own turn clock and ends each
// turn itself; only the master client picks the next drawer and counts the turns; every client
// reports its own score. After MAX_ROUNDS rounds every client ends the match at the same turn
// and shows the ranking.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "scribble/BoardPixels.h"
#include "scribble/RoomListener.h"
#include "scribble/ScoreTable.h"

namespace engine {
class Label;
class TextField;
}  // namespace engine

namespace fairo {

class ChatManager;
class ImageDrawingCanvas;
class PlayerListEntry;
class RoomNetwork;
class RoomView;
class ScribbleGameOver;

class MultiplayerManager : public RoomListener {
  public:
    static constexpr float kAllGuessedCheckDelay = 1;
    static constexpr float kTurnOverSeconds = 3;
    static constexpr float kNextDrawerCheckDelay = 1;
    static constexpr float kLeaveDelay = 3;

    // The four main panels, one shown at a time, and the overlays.
    engine::Weak<engine::SceneObject> StartingPanel;
    engine::Weak<engine::SceneObject> LoadingPanel;
    engine::Weak<engine::SceneObject> DrawingPanel;
    engine::Weak<engine::SceneObject> GameOverScreen;
    engine::Weak<engine::SceneObject> ChooseWordPanel;
    engine::Weak<engine::SceneObject> RoundOverScreen;
    engine::Weak<engine::SceneObject> WaitingScreen;
    engine::Weak<engine::SceneObject> quitPanel;

    engine::Weak<engine::Label> timerText;
    engine::Weak<engine::Label> hintText;
    // The turn's word on the turn-over overlay.
    engine::Weak<engine::Label> wordText;
    engine::Weak<engine::Label> scoreText;
    engine::Weak<engine::Label> waitingText;
    engine::Weak<engine::Label> incorrectText;
    engine::Weak<engine::TextField> GuessInput;

    // The roster: rows made from the template under the container, one per player.
    engine::Weak<engine::SceneObject> PlayerList;
    engine::Template playerListEntryTemplate;
    float playerRowHeight = 56;  // reference pixels

    engine::Weak<ChatManager> chatManager;
    engine::Weak<ImageDrawingCanvas> drawingCanvas;
    engine::Weak<ScribbleGameOver> gameOver;
    // The scene's network view, which every call goes through.
    engine::Weak<RoomView> view;

    struct RosterRow {
        int actorNumber = 0;
        engine::Weak<PlayerListEntry> entry;
    };
    // In the order the rows were added.
    std::vector<RosterRow> playerListEntries;
    int playerWithTurn = 0;
    int myActorNumber = 0;
    std::string playerName;
    // None before the first turn, empty between turns.
    std::optional<std::string> currentWord;
    // When the drawing turn ends, on the runtime's unscaled clock (seconds).
    double EndTime = 0;
    bool IsTimerRunning = false;
    int timer = 0;
    int myScores = 0;
    ScoreTable Scores;
    bool IsGameStarted = false;
    bool IsGameOver = false;

    // Shows the main panel of that name and hides the other three.
    void SetActivePanel(const std::string& name);

    // The guess input's text: a guess while a word is being drawn, else a chat line.
    void OnMessageSend(const std::string& guess);
    // The drawer picked the turn's word.
    void WordChoosen(const std::string& word);

    void enableQuitPanel();
    void disableQuitPanel();
    // Leaves the room and goes back to the hub.
    void OnClickBackButton();
    void OnClickRestartGame();
    // Ends the match here: the ranking, the room left, this player's score reported.
    void OnGameOver();
    // The microphone toggle of the local row: on mutes. Voice is carried by the room chat;
    // until it is, there is no recorder to switch and the toggle does nothing.
    void ToggleTransmission(bool transmitEnabled);

    PlayerListEntry* Row(int actorNumber) const;

    // The drawer's board changes, each sent to the other clients.
    void DrawingUpdate(engine::Vec2 pixel, int tool, engine::Vec2 previous);
    void SetOldPixelUV(engine::Vec2 pixel);
    void AfterUpdate();
    void SetBrushSize(float size);
    // Sent as six hexadecimal digits, without alpha.
    void SetPaintColor(Rgba color);
    void OnToolChanged(int tool);
    void ForceClearBoards();

  protected:
    void OnStart() override;
    void OnUpdate() override;

    void OnConnected() override;
    void OnRoomJoined() override;
    void OnRandomJoinFailed(const std::string& reason) override;
    void OnRoomCreateFailed(const std::string& reason) override;
    void OnPlayerArrived(const RoomPlayer& player) override;
    void OnPlayerDeparted(const RoomPlayer& player) override;
    void OnRoomPropsChanged(const engine::RoomProperties& changed) override;
    void OnPlayerPropsChanged(const RoomPlayer& player,
                              const engine::RoomProperties& changed) override;
    void OnRoomLeft(const std::string& reason) override;
    void OnDisconnected(const std::string& reason) override;

  private:
    void RegisterCalls();
    // The board's calls, each applied to this client's board as it arrives.
    void RegisterBoardCalls(RoomView& network);
    void AddRow(const RoomPlayer& player);
    void RemoveRow(int actorNumber);
    bool CanStart() const;
    void RefreshWaiting();
    void StartGame();

    void TurnStart();
    void ChoosingWord(const std::string& drawer);
    void StartedDrawing(const std::string& drawer, const std::string& word);
    void GuessedCorrectly(const std::string& guesser);
    void CheckAllGuessed();
    bool AllGuessed() const;
    void TurnEnd();
    void RebuildScores();
    void NextTurn();
    void ChooseNextDrawer();
    void ChangeTurn(int actorNumber);
    // The master's count of the turn it is about to give: a new round once every player of
    // the last one has had a turn.
    void CountTurn();
    bool IsLastTurn() const;
    // A player left because its match ended: the match is over for the whole room.
    void FinishedPlayerLeft(const RoomPlayer& player);

    void AllPlayersLeft();
    void RoomClosed();
    // Stores and reports the match score, then runs `then` when the reply has come.
    void SubmitScores(std::function<void()> then);
    void LeaveAfterDelay();
    void ShowChat(const std::string& line);
    // The room's chat channel is followed while the player is in the room.
    void LeaveChat();
    RoomNetwork& Network() const;

    bool leaving_ = false;
};

}  // namespace fairo
