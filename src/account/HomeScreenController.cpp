/*
 * Runs the hub screen: it fills the name and points labels, opens and closes the panels laid over
 * the map, loads booth scenes and signs the user out. Opening the settings, the FAQ or the quit
 * screen switches off the map's taps through `IsInteractable`; QuitNo, CloseFAQ and Interactive
 * switch them back on. Booth popups work differently: the map component on the same object opens
 * them from `level_popup` and tracks them in `isUIOn`. They are dismissed through the map's
 * ClosePopup, which calls back into closeAll.
 */
#include "account/HomeScreenController.h"

#include <array>
#include <functional>
#include <string>

#include "account/AccountStore.h"
#include "account/EventEndpoints.h"
#include "account/FairoConstants.h"
#include "account/FairoScenes.h"
#include "account/Games.h"
#include "account/GuestMode.h"
#include "account/LevelSelectionLogic.h"
#include "account/ServerScores.h"
#include "account/WebService.h"
#include "engine/core/Runtime.h"

namespace fairo {

namespace {

// A reference that is unset or whose object is gone is skipped, so callers need no check of their
// own.
void Show(const engine::Weak<engine::SceneObject>& panel, bool shown) {
    if (engine::SceneObject* object = panel.Get())
        object->SetActive(shown);
}

// The token goes only once the server has confirmed the sign-out; then `confirmed` runs.
void SignOut(engine::SceneObject& hub, std::function<void(engine::Runtime&)> confirmed) {
    engine::Runtime& runtime = hub.GetRuntime();
    // The callback runs only while the hub lives, so the runtime is still there.
    WebService::Logout([&runtime, confirmed = std::move(confirmed)](
                           std::optional<engine::JsonNode>, std::optional<std::string> error) {
        // On an error `confirmed` does not run, so no scene is loaded and the user stays where
        // they were.
        if (error) {
            runtime.GetLog().Warning("Unable to logout " + *error);
            return;
        }
        AccountStore(runtime).DeleteKey(FairoConstants::Token);
        confirmed(runtime);
    }).Start(hub);
}

}  // namespace

void HomeScreenController::OnStart() {
    // OpenQuitScreen stops the clock, which belongs to the runtime and not to the scene, so a hub
    // opened later has to start it again.
    GetRuntime().GetClock().SetTimeScale(1);
    if (auto* map = Object().GetComponent<LevelSelectionLogic>())
        levelSelectionLogic = engine::WeakRef(*map);
    const AccountStore store(GetRuntime());
    // The early return leaves both labels blank and also keeps guest mode from requesting scores.
    if (InGuestMode(store)) {
        SetText(scoreText, "");
        SetText(PlayerNameText, "");
        return;
    }
    SetText(scoreText, std::to_string(store.GetInt(FairoConstants::TotalScores)));
    SetText(PlayerNameText, store.GetString(FairoConstants::UserName));
    // Sign-in has just written the server's total; back from anywhere else, the points earned
    // there show once the server's figures are in.
    if (GetRuntime().PreviousSceneName() != FairoScenes::Login)
        RefreshScores();
}

void HomeScreenController::RefreshScores() {
    EventEndpoints::MyScores(AccountStore(GetRuntime()).GetString(FairoConstants::UserId))
        .Send(Object(), [self = engine::WeakRef(*this)](const EventReply& reply) {
            // The hub may be gone by the time the reply arrives, hence the weak reference. A reply
            // without readable scores leaves the stored figures and the label as they were.
            HomeScreenController* home = self.Get();
            const std::optional<ServerScores> server = ReadServerScores(reply);
            if (!home || !server)
                return;
            AccountStore store(home->GetRuntime());
            StoreServerScores(store, *server);
            SetText(home->scoreText, std::to_string(server->Total()));
        });
}

void HomeScreenController::OnUpdate() {
    backKey_.Dispatch(
        GetRuntime().GetInput(), LayerShown(), [this] { CloseTopLayer(); },
        [this] { OpenQuitScreen(); });
}

bool HomeScreenController::LayerShown() const {
    const LevelSelectionLogic* map = levelSelectionLogic.Get();
    return engine::IsShown(QuitScreen) || engine::IsShown(FAQPanel) ||
           engine::IsShown(SettingPanel) || (map && map->isUIOn);
}

void HomeScreenController::CloseTopLayer() {
    // The settings page lies over the FAQ when both are shown.
    if (engine::IsShown(QuitScreen))
        return QuitNo();
    if (engine::IsShown(SettingPanel)) {
        // Going through OnClick also renames the control back to "Setting" and schedules the
        // return of the map's taps. Were the panel merely hidden, the control would keep the name
        // "SettingClose" and its next tap would close instead of open.
        if (engine::SceneObject* control = Setting.Get();
            control && control->Name() == "SettingClose")
            return OnClick(*control);
        return Show(SettingPanel, false);
    }
    if (engine::IsShown(FAQPanel))
        return CloseFAQ();
    if (LevelSelectionLogic* map = levelSelectionLogic.Get())
        map->ClosePopup();
}

void HomeScreenController::LoadBooth(const char* scene) {
    GetRuntime().LoadScene(scene);
}

void HomeScreenController::OnClick(engine::SceneObject& control) {
    const std::string name = control.Name();
    if (name == "Setting") {
        // The control's name is the toggle's state: one tap finds "Setting" and opens the panel,
        // the next finds "SettingClose" and closes it.
        control.SetName("SettingClose");
        SetMapInteractable(false);
        Show(SettingPanel, true);
    } else if (name == "SettingClose") {
        control.SetName("Setting");
        Show(SettingPanel, false);
        // The map stays off for one more second, so the tap that closes the panel does not also
        // select a booth behind it.
        Invoke("Interactive", 1.0f, [this] { Interactive(); });
    } else if (name == "Quit") {
        GetRuntime().Quit();
    }
}

void HomeScreenController::OnClickFAQ() {
    SetMapInteractable(false);
    Show(FAQPanel, true);
    Show(SettingPanel, false);
}

void HomeScreenController::CloseFAQ() {
    SetMapInteractable(true);
    Show(FAQPanel, false);
}

void HomeScreenController::OpenQuitScreen() {
    Show(QuitScreen, true);
    GetRuntime().GetClock().SetTimeScale(0);
    SetMapInteractable(false);
}

void HomeScreenController::QuitYes() {
    Show(QuitScreen, false);
    SetMapInteractable(true);
    GetRuntime().Quit();
}

void HomeScreenController::QuitNo() {
    GetRuntime().GetClock().SetTimeScale(1);
    SetMapInteractable(true);
    Show(QuitScreen, false);
}

// This runs delayed, so the screen may have changed meanwhile: if the settings close at 0 s and
// the FAQ opens at 0.5 s, the call at 1 s finds the FAQ shown and leaves the map off.
void HomeScreenController::Interactive() {
    if (engine::IsShown(SettingPanel) || engine::IsShown(FAQPanel) || engine::IsShown(QuitScreen))
        return;
    SetMapInteractable(true);
}

// Leaves `isUIOn` and the booth highlight alone; the map's ClosePopup and SelectEntry handle those
// around this call.
void HomeScreenController::closeAll() {
    GetRuntime().GetClock().SetTimeScale(1);
    for (const auto& popup : level_popup) Show(popup, false);
    Show(LockedMessage, false);
}

void HomeScreenController::ShowLockedMessage() {
    closeAll();
    Show(LockedMessage, true);
}

// Clears only the flag and hides nothing; the next release on the map is then tested against the
// booths instead of closing a popup.
void HomeScreenController::inNow() {
    if (LevelSelectionLogic* map = levelSelectionLogic.Get())
        map->isUIOn = false;
}

void HomeScreenController::OnClickLogout() {
    engine::Runtime& runtime = GetRuntime();
    if (InGuestMode(AccountStore(runtime))) {
        runtime.LoadScene(FairoScenes::Login);
        return;
    }
    SignOut(Object(), [](engine::Runtime& r) { r.LoadScene(FairoScenes::Login); });
}

void HomeScreenController::OnQuit() {
    AccountStore store(GetRuntime());
    if (InGuestMode(store)) {
        store.SetString(kGuestLoginKey, "No");
        return;
    }
    // The app is already quitting, so a confirmed sign-out loads no scene and only writes to the
    // log.
    SignOut(Object(), [](engine::Runtime& r) { r.GetLog().Info("crashed"); });
}

// Works from the stored counters without asking the server: 10, 0, 5, 0, 0 and 20 give a label of
// 35.
void HomeScreenController::CalculateScore() {
    const AccountStore store(GetRuntime());
    std::array<int, kGameCount> scores{};
    for (std::size_t i = 0; i < kGameCount; ++i) scores[i] = store.GetInt(kGames[i].storeKey);
    Score = TotalScore(scores);
    SetText(scoreText, std::to_string(Score));
}

void HomeScreenController::SetMapInteractable(bool interactable) {
    if (LevelSelectionLogic* map = levelSelectionLogic.Get())
        map->IsInteractable = interactable;
}

}  // namespace fairo
