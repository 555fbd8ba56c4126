#include "account/HomeScreenController.h"

#include <string>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/GuestMode.h"
#include "account/LevelSelectionLogic.h"
#include "account/WebService.h"
#include "engine/core/Runtime.h"

namespace fairo {

namespace {

bool Shown(const engine::Weak<engine::SceneObject>& panel) {
    const engine::SceneObject* object = panel.Get();
    return object && object->ActiveSelf();
}

void Show(const engine::Weak<engine::SceneObject>& panel, bool shown) {
    if (engine::SceneObject* object = panel.Get())
        object->SetActive(shown);
}

}  // namespace

void HomeScreenController::OnStart() {
    GetRuntime().GetClock().SetTimeScale(1);
    if (auto* map = Object().GetComponent<LevelSelectionLogic>())
        levelSelectionLogic = engine::WeakRef(*map);
    const AccountStore store(GetRuntime());
    if (InGuestMode(store)) {
        SetText(scoreText, "");
        SetText(PlayerNameText, "");
        return;
    }
    SetText(scoreText, std::to_string(store.GetInt(FairoConstants::TotalScores)));
    SetText(PlayerNameText, store.GetString(FairoConstants::UserName));
}

void HomeScreenController::OnUpdate() {
    if (GetRuntime().GetInput().KeyHeld(engine::Key::Escape))
        OpenQuitScreen();
}

void HomeScreenController::clickOnTrivia() {
    GetRuntime().LoadScene("trivia");
}
void HomeScreenController::clickOnFlappy() {
    GetRuntime().LoadScene("Flappy");
}
void HomeScreenController::cleanIt() {
    GetRuntime().LoadScene("ZadOr");
}
void HomeScreenController::video() {
    GetRuntime().LoadScene("VideoBooth");
}
void HomeScreenController::leader() {
    GetRuntime().LoadScene("LeaderBoard");
}
void HomeScreenController::lucky() {
    GetRuntime().LoadScene("Daily Rewards");
}
void HomeScreenController::skribble() {
    GetRuntime().LoadScene("Scribble");
}

void HomeScreenController::OnClick(engine::SceneObject& control) {
    const std::string name = control.Name();
    if (name == "Setting") {
        control.SetName("SettingClose");
        SetMapInteractable(false);
        Show(SettingPanel, true);
    } else if (name == "SettingClose") {
        control.SetName("Setting");
        Show(SettingPanel, false);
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

void HomeScreenController::Interactive() {
    if (Shown(SettingPanel) || Shown(FAQPanel) || Shown(QuitScreen))
        return;
    SetMapInteractable(true);
}

void HomeScreenController::closeAll() {
    GetRuntime().GetClock().SetTimeScale(1);
    for (const auto& popup : level_popup) Show(popup, false);
}

void HomeScreenController::inNow() {
    if (LevelSelectionLogic* map = levelSelectionLogic.Get())
        map->isUIOn = false;
}

void HomeScreenController::OnClickLogout() {
    engine::Runtime& runtime = GetRuntime();
    if (InGuestMode(AccountStore(runtime))) {
        runtime.LoadScene("Login");
        return;
    }
    // The callback runs only while the hub lives, so the runtime is still there.
    WebService::Logout([&runtime](std::optional<engine::JsonNode>,
                                  std::optional<std::string> error) {
        if (error) {
            runtime.GetLog().Warning("Unable to logout " + *error);
            return;
        }
        AccountStore(runtime).DeleteKey(FairoConstants::Token);
        runtime.LoadScene("Login");
    }).Start(Object());
}

void HomeScreenController::OnQuit() {
    engine::Runtime& runtime = GetRuntime();
    AccountStore store(runtime);
    if (InGuestMode(store)) {
        store.SetString(kGuestLoginKey, "No");
        return;
    }
    WebService::Logout([&runtime](std::optional<engine::JsonNode>,
                                  std::optional<std::string> error) {
        if (error) {
            runtime.GetLog().Warning("Unable to logout " + *error);
            return;
        }
        AccountStore(runtime).DeleteKey(FairoConstants::Token);
        runtime.GetLog().Info("crashed");
    }).Start(Object());
}

void HomeScreenController::CalculateScore() {
    const AccountStore store(GetRuntime());
    Score = 0;
    for (std::string_view key :
         {FairoConstants::TriviaScores, FairoConstants::VeduRodoScores,
          FairoConstants::VideoBoothScores, FairoConstants::ScribbleScores,
          FairoConstants::ZadOrRaravErScores, FairoConstants::LuckyDrawScores})
        Score += store.GetInt(key);
    SetText(scoreText, std::to_string(Score));
}

void HomeScreenController::SetMapInteractable(bool interactable) {
    if (LevelSelectionLogic* map = levelSelectionLogic.Get())
        map->IsInteractable = interactable;
}

}  // namespace fairo
