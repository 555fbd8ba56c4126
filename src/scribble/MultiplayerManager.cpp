#include "scribble/MultiplayerManager.h"

#include <algorithm>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/FairoScenes.h"
#include "account/WebService.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "scribble/ChatManager.h"
#include "scribble/ImageDrawingCanvas.h"
#include "scribble/ListRows.h"
#include "scribble/MatchRules.h"
#include "scribble/PlayerListEntry.h"
#include "scribble/RoomNetwork.h"
#include "scribble/RoomView.h"
#include "scribble/ScribbleConstants.h"
#include "scribble/ScribbleGameOver.h"
#include "scribble/VoiceView.h"

namespace fairo {

namespace {

using engine::RoomCallTarget;
using engine::SetText;
using SC = ScribbleConstants;

void SetShown(const engine::Weak<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

// A boolean property; a missing one, or one of another type, reads as false.
bool BoolProperty(const engine::RoomProperties& props, const char* key) {
    const auto it = props.find(key);
    return it != props.end() && std::holds_alternative<bool>(it->second) &&
           std::get<bool>(it->second);
}

// An integer property; a missing one, or one of another type, reads as 0.
int IntProperty(const engine::RoomProperties& props, const char* key) {
    const auto it = props.find(key);
    return it != props.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                        : 0;
}

}  // namespace

RoomNetwork& MultiplayerManager::Network() const {
    return GetRuntime().GetService<RoomNetwork>();
}

void MultiplayerManager::ShowChat(const std::string& line) {
    if (ChatManager* chat = chatManager.Get())
        chat->ShowMessage(line);
}

void MultiplayerManager::LeaveChat() {
    if (ChatManager* chat = chatManager.Get())
        chat->LeaveChat();
}

PlayerListEntry* MultiplayerManager::Row(int actorNumber) const {
    for (const RosterRow& row : playerListEntries)
        if (row.actorNumber == actorNumber)
            return row.entry.Get();
    return nullptr;
}

void MultiplayerManager::SetActivePanel(const std::string& name) {
    for (const auto* panel : {&StartingPanel, &LoadingPanel, &DrawingPanel, &GameOverScreen})
        if (engine::SceneObject* o = panel->Get())
            o->SetActive(o->Name() == name);
}

// Opening the scene: the loading cover while the client signs in to the room service.
void MultiplayerManager::OnStart() {
    engine::Runtime& runtime = GetRuntime();
    runtime.GetScreen().SetNeverSleep(true);
    RegisterCalls();
    SetActivePanel("LoadingPanel");
    SetShown(ChooseWordPanel, false);
    SetShown(RoundOverScreen, false);
    SetShown(WaitingScreen, true);

    AccountStore store(runtime);
    playerName = store.GetString(FairoConstants::UserName);
    if (playerName.empty())
        playerName = "Player " + std::to_string(runtime.GetRandom().Range(1000, 10000));
    RoomNetwork& network = Network();
    network.SetNickName(playerName);
    network.AddListener(*this);
    network.Connect(Object());
    store.SetString(SC::PLAYER_NAME, playerName);
}

void MultiplayerManager::RegisterCalls() {
    RoomView* network = view.Get();
    if (!network)
        return;
    network->On<int>("ChangeTurnRPC", [this](int actor) { ChangeTurn(actor); });
    network->On<std::string>("ChoosingWord",
                             [this](const std::string& drawer) { ChoosingWord(drawer); });
    network->On<std::string, std::string>(
        "StartedDrawing", [this](const std::string& drawer, const std::string& word) {
            StartedDrawing(drawer, word);
        });
    network->On<std::string>("GuessedCorrectly",
                             [this](const std::string& guesser) { GuessedCorrectly(guesser); });
    network->On<std::string, std::string>(
        "SendGuessMessage",
        [this](const std::string& name, const std::string& text) { ShowChat(name + ": " + text); });
    RegisterBoardCalls(*network);
}

void MultiplayerManager::OnConnected() {
    Network().JoinRandomRoom(SC::MAX_PLAYERS_IN_ROOM);
}

void MultiplayerManager::OnRandomJoinFailed(const std::string& /*reason*/) {
    const int number = GetRuntime().GetRandom().Range(1, 10000);
    Network().CreateRoom("Room " + std::to_string(number), SC::MAX_PLAYERS_IN_ROOM);
}

void MultiplayerManager::OnRoomCreateFailed(const std::string& reason) {
    // The client stays on the loading cover.
    GetRuntime().GetLog().Warning("Could not make a Scribble room: " + reason);
}

void MultiplayerManager::OnRoomJoined() {
    SetActivePanel("DrawingPanel");
    RoomNetwork& network = Network();
    IsGameStarted = BoolProperty(network.RoomProps(), SC::GAME_STARTED);
    if (engine::SceneObject* voice = network.Instantiate(VoiceView::kTemplate, {0, 0, 0}))
        voiceView = engine::WeakRef(*voice->GetComponent<VoiceView>());
    // `joined` comes again with the room as it is now when the connection moved to another
    // instance or messages between instances were lost: the roster keeps the rows of the
    // players still there, loses those gone and gains those new to it.
    const std::vector<RoomPlayer> players = network.PlayerList();
    for (const RosterRow& row : std::vector(playerListEntries))
        if (std::ranges::none_of(players, [&](const RoomPlayer& player) {
                return player.actorNumber == row.actorNumber;
            }))
            RemoveRow(row.actorNumber);
    for (const RoomPlayer& player : players) {
        if (!Row(player.actorNumber))
            AddRow(player);
        if (player.isLocal)
            myActorNumber = player.actorNumber;
    }
    // The room's channel, with its recent lines, follows the joins in the panel; again only
    // when its connection was lost (with the instance that held it).
    if (ChatManager* chat = chatManager.Get(); chat && !chat->ChatConnected())
        chat->ConnectChat(network.ChatChannel());
    if (!IsGameStarted && CanStart())
        StartGame();
    RefreshWaiting();
}

void MultiplayerManager::OnPlayerArrived(const RoomPlayer& player) {
    AddRow(player);
    if (!IsGameStarted && CanStart())
        StartGame();
    RefreshWaiting();
}

void MultiplayerManager::AddRow(const RoomPlayer& player) {
    engine::SceneObject* container = PlayerList.Get();
    if (!container || !playerListEntryTemplate)
        return;
    engine::SceneObject& made = GetScene().Instantiate(playerListEntryTemplate, {}, container);
    made.SetName("Player." + std::to_string(player.actorNumber));
    PlaceRow(made, static_cast<int>(playerListEntries.size()), playerRowHeight);
    PlayerListEntry* entry = made.GetComponent<PlayerListEntry>();
    if (!entry)
        return;
    entry->Initialize(player.actorNumber, player.nickName);
    ShowChat("<color=green>" + player.nickName + " has joined the game</color>");
    playerListEntries.push_back({player.actorNumber, engine::WeakRef(*entry)});
}

void MultiplayerManager::RemoveRow(int actorNumber) {
    if (PlayerListEntry* entry = Row(actorNumber)) {
        entry->Object().SetActive(false);
        GetRuntime().Destroy(entry->Object());
    }
    std::erase_if(playerListEntries,
                  [actorNumber](const RosterRow& row) { return row.actorNumber == actorNumber; });
    for (std::size_t i = 0; i < playerListEntries.size(); ++i)
        if (PlayerListEntry* entry = playerListEntries[i].entry.Get())
            PlaceRow(entry->Object(), static_cast<int>(i), playerRowHeight);
}

bool MultiplayerManager::CanStart() const {
    return static_cast<int>(playerListEntries.size()) >= SC::MIN_PLAYERS_INROOM;
}

void MultiplayerManager::RefreshWaiting() {
    const bool waiting = !CanStart();
    SetShown(WaitingScreen, waiting);
    if (waiting)
        SetText(waitingText, std::to_string(playerListEntries.size()) + " out of " +
                                 std::to_string(SC::MIN_PLAYERS_INROOM));
}

// Every client that sees the third player come in starts by itself, all with the same first
// drawer: every roster lists the players by actor number at that point.
void MultiplayerManager::StartGame() {
    playerWithTurn = playerListEntries.front().actorNumber;
    engine::RoomProperties started{{SC::GAME_STARTED, true}};
    if (Network().IsMasterClient()) {
        started[SC::ROUND] = 1;
        started[SC::ROUND_TURNS_LEFT] = static_cast<int>(playerListEntries.size()) - 1;
    }
    Network().SetRoomProperties(std::move(started));
    IsGameOver = false;
    TurnStart();
    IsGameStarted = true;
}

void MultiplayerManager::OnRoomPropsChanged(const engine::RoomProperties& changed) {
    if (changed.contains(SC::GAME_STARTED))
        IsGameStarted = BoolProperty(changed, SC::GAME_STARTED);
}

void MultiplayerManager::OnPlayerPropsChanged(const RoomPlayer& player,
                                              const engine::RoomProperties& changed) {
    PlayerListEntry* entry = Row(player.actorNumber);
    if (!entry)
        return;
    if (changed.contains(SC::PLAYER_DRAWING))
        entry->UpdatePlayerDrawing(BoolProperty(changed, SC::PLAYER_DRAWING));
    if (changed.contains(SC::SCORES))
        entry->UpdateScores(IntProperty(changed, SC::SCORES));
    if (changed.contains(SC::HAS_GUESSED))
        entry->UpdateHasGuessed(BoolProperty(changed, SC::HAS_GUESSED));
    if (changed.contains(SC::IS_SPEAKING))
        entry->IsSpeaking(BoolProperty(changed, SC::IS_SPEAKING));
}

// The turn of `playerWithTurn` begins; only its client offers the words.
void MultiplayerManager::TurnStart() {
    if (myActorNumber != playerWithTurn)
        return;
    SetShown(ChooseWordPanel, true);
    if (ImageDrawingCanvas* board = drawingCanvas.Get())
        board->ResetAll();
    if (RoomView* network = view.Get())
        network->Call("ChoosingWord", RoomCallTarget::Others, playerName);
}

void MultiplayerManager::ChoosingWord(const std::string& drawer) {
    ShowChat(drawer + " is choosing a word");
    if (ImageDrawingCanvas* board = drawingCanvas.Get())
        board->ResetAll();
    for (const RosterRow& row : std::vector(playerListEntries))
        if (PlayerListEntry* entry = row.entry.Get())
            entry->ResetHasGuessed();
    SetText(incorrectText, "");
}

void MultiplayerManager::WordChoosen(const std::string& word) {
    currentWord = word;
    SetShown(ChooseWordPanel, false);
    if (RoomView* network = view.Get())
        network->Call("StartedDrawing", RoomCallTarget::All, playerName, word);
    // After the call, which showed every client the blanked word, this one included.
    if (ImageDrawingCanvas* board = drawingCanvas.Get()) {
        board->selectedTool = DrawingTools::Brush;
        board->IsInteractable = true;
    }
    SetText(hintText, word);
}

void MultiplayerManager::StartedDrawing(const std::string& drawer, const std::string& word) {
    currentWord = word;
    if (ImageDrawingCanvas* board = drawingCanvas.Get())
        board->IsInteractable = false;
    SetText(hintText, BlankedWord(word));
    ShowChat(drawer + " is drawing");
    // The call came in during the frame that has just passed: the turn is timed from its start,
    // so the first frame shows 44 s left, not a full 45.
    const engine::Clock& clock = GetRuntime().GetClock();
    EndTime = clock.UnscaledTime() - clock.UnscaledDeltaTime() + SC::MAX_TIME_TO_GUESS;
    IsTimerRunning = true;
    Network().SetLocalPlayerProperties({{SC::PLAYER_DRAWING, playerWithTurn == myActorNumber}});
}

void MultiplayerManager::OnUpdate() {
    if (IsTimerRunning) {
        timer = static_cast<int>(EndTime - GetRuntime().GetClock().UnscaledTime());
        SetText(timerText, std::to_string(timer) + "s");
        if (timer <= 0) {
            IsTimerRunning = false;
            TurnEnd();
        }
    }
    PublishSpeaking();
}

// A player's own properties are its own to write, so each client publishes its own flag; a
// flag published only by the master client would show no one else speaking.
void MultiplayerManager::PublishSpeaking() {
    const VoiceView* voice = voiceView.Get();
    const engine::VoiceRecorder* recorder = voice ? voice->Recorder() : nullptr;
    if (!recorder)
        return;
    const bool recording = recorder->IsRecording();
    if (recording != IsSpeaking) {
        if (PlayerListEntry* mine = Row(myActorNumber)) {
            mine->IsSpeaking(recording);
            Network().SetLocalPlayerProperties({{SC::IS_SPEAKING, recording}});
        }
    }
    IsSpeaking = recording;
}

void MultiplayerManager::OnMessageSend(const std::string& guess) {
    if (guess.empty())
        return;
    PlayerListEntry* mine = Row(myActorNumber);
    RoomView* network = view.Get();
    if (playerWithTurn == myActorNumber || (mine && mine->HasGuessed) || !network) {
        // The drawer's text, and a second guess after a right one, go nowhere.
    } else if (currentWord && IsRightGuess(*currentWord, guess)) {
        const int total = (mine ? mine->scores : 0) + GuessPoints(timer);
        // The row shows the guess at once, before the service echoes the flag back, so that a
        // second right guess sent meanwhile cannot score again.
        if (mine) {
            mine->UpdateScores(total);
            mine->UpdateHasGuessed(true);
        }
        Network().SetLocalPlayerProperties({{SC::HAS_GUESSED, true}, {SC::SCORES, total}});
        network->Call("GuessedCorrectly", RoomCallTarget::All, playerName);
        SetText(incorrectText, "");
    } else {
        network->Call("SendGuessMessage", RoomCallTarget::All, playerName, guess);
        SetText(incorrectText, "Incorrect answer, please try again");
    }
    if (engine::TextField* input = GuessInput.Get())
        input->SetText("");
}

void MultiplayerManager::GuessedCorrectly(const std::string& guesser) {
    ShowChat("<color=green><b>" + guesser + " has guessed the word</b></color>");
    // Long enough for the guesser's "guessed" flag to have arrived here too.
    After(kAllGuessedCheckDelay, [this] { CheckAllGuessed(); });
}

void MultiplayerManager::CheckAllGuessed() {
    if (AllGuessed() && IsTimerRunning) {
        IsTimerRunning = false;
        TurnEnd();
    }
}

// A player with no "guessed" flag counts as having guessed. The local player's own state is
// known here first hand: its flags may still be on their way back from the service, which the
// others' are not, since each arrived before that player's "GuessedCorrectly".
bool MultiplayerManager::AllGuessed() const {
    for (const RoomPlayer& player : Network().PlayerList()) {
        const auto& props = player.customProperties;
        if (!props.contains(SC::HAS_GUESSED))
            continue;
        if (player.isLocal) {
            const PlayerListEntry* mine = Row(myActorNumber);
            if (playerWithTurn != myActorNumber && !(mine && mine->HasGuessed))
                return false;
        } else if (!BoolProperty(props, SC::HAS_GUESSED) &&
                   !BoolProperty(props, SC::PLAYER_DRAWING)) {
            return false;
        }
    }
    return true;
}

void MultiplayerManager::TurnEnd() {
    const std::string word = currentWord.value_or("");
    SetShown(RoundOverScreen, true);
    if (ImageDrawingCanvas* board = drawingCanvas.Get())
        board->selectedTool = DrawingTools::None;
    SetText(wordText, "Correct word was - " + word);
    ShowChat("<color=blue><b>Correct word was - " + word + " </b></color>");
    SetText(scoreText, "");
    currentWord = "";
    timer = 0;
    SetText(timerText, "0s");
    RebuildScores();
    std::string table;
    for (const auto& [name, score] : Scores)
        table += name + "      pts " + std::to_string(score) + "\n";
    SetText(scoreText, std::move(table));
    if (IsLastTurn()) {
        OnGameOver();
        return;
    }
    After(kTurnOverSeconds, [this] { NextTurn(); });
}

void MultiplayerManager::RebuildScores() {
    Scores.clear();
    for (const RosterRow& row : playerListEntries) {
        const PlayerListEntry* entry = row.entry.Get();
        if (!entry)
            continue;
        AddScore(Scores, entry->PlayerName, entry->scores);
        if (row.actorNumber == myActorNumber)
            myScores = entry->scores;
    }
}

bool MultiplayerManager::IsLastTurn() const {
    const auto& props = Network().RoomProps();
    const int round = IntProperty(props, SC::ROUND);
    return round >= SC::MAX_ROUNDS && IntProperty(props, SC::ROUND_TURNS_LEFT) <= 0;
}

void MultiplayerManager::NextTurn() {
    if (IsGameOver || leaving_)
        return;
    SetShown(RoundOverScreen, false);
    if (Network().IsMasterClient())
        ChooseNextDrawer();
}

// The roster entry after the player with the turn, or the first one after the last or when
// that player has gone; checked again a second later, in case the chosen player went meanwhile.
void MultiplayerManager::ChooseNextDrawer() {
    if (playerListEntries.empty())
        return;
    const auto current =
        std::ranges::find(playerListEntries, playerWithTurn, &RosterRow::actorNumber);
    const auto next = current == playerListEntries.end() || current + 1 == playerListEntries.end()
                          ? playerListEntries.begin()
                          : current + 1;
    playerWithTurn = next->actorNumber;
    After(kNextDrawerCheckDelay, [this] {
        if (IsGameOver || leaving_)
            return;
        if (!Row(playerWithTurn)) {
            ChooseNextDrawer();
            return;
        }
        CountTurn();
        if (RoomView* network = view.Get())
            network->Call("ChangeTurnRPC", RoomCallTarget::All, playerWithTurn);
    });
}

void MultiplayerManager::CountTurn() {
    const auto& props = Network().RoomProps();
    int round = IntProperty(props, SC::ROUND);
    int left = IntProperty(props, SC::ROUND_TURNS_LEFT);
    if (left > 0) {
        --left;
    } else {
        ++round;
        left = static_cast<int>(playerListEntries.size()) - 1;
    }
    Network().SetRoomProperties({{SC::ROUND, round}, {SC::ROUND_TURNS_LEFT, left}});
}

void MultiplayerManager::ChangeTurn(int actorNumber) {
    playerWithTurn = actorNumber;
    TurnStart();
}

void MultiplayerManager::OnPlayerDeparted(const RoomPlayer& player) {
    if (BoolProperty(player.customProperties, SC::HAS_FINISHED)) {
        FinishedPlayerLeft(player);
        return;
    }
    if (!Row(player.actorNumber))
        return;
    RemoveRow(player.actorNumber);
    ShowChat("<color=red><b>" + player.nickName + " has left the game</b></color>");
    if (IsGameOver)
        return;
    if (player.actorNumber == playerWithTurn)
        NextTurn();
    if (playerListEntries.size() <= 1)
        AllPlayersLeft();
}

// Its row stays: this client's own last turn end, a moment away, ranks it too. A client with no
// turn running (one that joined during the last turn) ends the match now.
void MultiplayerManager::FinishedPlayerLeft(const RoomPlayer& /*player*/) {
    if (IsGameOver || IsTimerRunning)
        return;
    RebuildScores();
    OnGameOver();
}

void MultiplayerManager::AllPlayersLeft() {
    leaving_ = true;
    SetShown(WaitingScreen, true);
    SetText(waitingText, "All the players have left the room");
    SetShown(LoadingPanel, true);
    AccountStore(GetRuntime()).SetInt(FairoConstants::ScribbleScores, myScores);
    WebService::SubmitLeaderboardScores(Games::Scribble, myScores, [this](auto, auto) {
        SetShown(LoadingPanel, false);
        After(kLeaveDelay, [this] { OnClickBackButton(); });
    }).Start(Object());
}

void MultiplayerManager::OnRoomLeft(const std::string& reason) {
    playerListEntries.clear();
    LeaveChat();
    if (reason != "left")
        RoomClosed();
}

// The service gave up on the connection; after a room, that room is gone too.
void MultiplayerManager::OnDisconnected(const std::string& /*reason*/) {
    LeaveChat();
    if (myActorNumber != 0)
        RoomClosed();
}

// The room went away under the player (the server restarted, the seat lapsed): the player is
// told so, the match score is kept and reported, and the hub follows; nothing joins anew.
void MultiplayerManager::RoomClosed() {
    if (IsGameOver || leaving_)
        return;
    leaving_ = true;
    IsTimerRunning = false;
    SetShown(ChooseWordPanel, false);
    SetShown(RoundOverScreen, false);
    SetShown(WaitingScreen, true);
    SetText(waitingText, "The room has closed");
    SubmitScores([this] { After(kLeaveDelay, [this] { OnClickBackButton(); }); });
}

void MultiplayerManager::SubmitScores(std::function<void()> then) {
    SetShown(LoadingPanel, true);
    if (myScores == 0) {
        SetShown(LoadingPanel, false);
        then();
        return;
    }
    AccountStore(GetRuntime()).SetInt(FairoConstants::ScribbleScores, myScores);
    WebService::SubmitLeaderboardScores(Games::Scribble, myScores,
                                        [this, then = std::move(then)](auto, auto) {
                                            SetShown(LoadingPanel, false);
                                            then();
                                        })
        .Start(Object());
}

void MultiplayerManager::enableQuitPanel() {
    SubmitScores([this] { SetShown(quitPanel, true); });
}

void MultiplayerManager::disableQuitPanel() {
    SetShown(quitPanel, false);
}

void MultiplayerManager::OnClickBackButton() {
    leaving_ = true;
    Network().Disconnect();
    GetRuntime().LoadScene(FairoScenes::Home);
}

void MultiplayerManager::OnClickRestartGame() {
    GetRuntime().LoadScene(GetScene().Name());
}

// Every client ends the match at its own last turn end and reports its own score once.
void MultiplayerManager::OnGameOver() {
    if (IsGameOver)
        return;
    SetShown(RoundOverScreen, false);
    SetShown(ChooseWordPanel, false);
    SetActivePanel("GameOverScreen");
    if (ScribbleGameOver* results = gameOver.Get())
        results->Populate(Scores);
    IsTimerRunning = false;
    IsGameOver = true;
    RoomNetwork& network = Network();
    // Marked first, so that the others keep this player's row for their own ranking.
    network.SetLocalPlayerProperties({{SC::HAS_FINISHED, true}});
    network.Disconnect();
    AccountStore(GetRuntime()).SetInt(FairoConstants::ScribbleScores, myScores);
    WebService::SubmitLeaderboardScores(Games::Scribble, myScores, nullptr).Start(Object());
}

void MultiplayerManager::ToggleTransmission(bool transmitEnabled) {
    const VoiceView* voice = voiceView.Get();
    if (engine::VoiceRecorder* recorder = voice ? voice->Recorder() : nullptr)
        recorder->TransmitEnabled = !transmitEnabled;
}

}  // namespace fairo
