/*
 * Keeps the play's display in step with PlayerData and turns outcomes into panels, stored scores
 * and scene changes. The floor reaches it through Following and calls updateScoreText, then
 * loseLife or endPlay. The score that is stored and sent is read back from mScoreText, so that
 * text has to be refreshed before a play ends. The exit button loads the home scene directly,
 * while the back button closes the screen and lets ManagerExited bring in the main menu.
 */
#include "zador/HudLayerItemsManager.h"

#include <charconv>
#include <string>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/FairoScenes.h"
#include "account/WebService.h"
#include "engine/core/Runtime.h"
#include "engine/store/Preferences.h"
#include "engine/ui/GuiText.h"
#include "framework/GUIItem.h"
#include "framework/GUIItemButton.h"
#include "framework/GameDirector.h"
#include "framework/InstanceSlot.h"
#include "framework/ScreenManager.h"
#include "zador/PlayerData.h"
#include "zador/SoundManager.h"
#include "zador/ZadorKeys.h"
#include "zador/ZadorServiceHooks.h"

namespace fairo {

namespace {

void SetText(const engine::Weak<engine::GuiText>& text, const std::string& value) {
    if (engine::GuiText* t = text.Get())
        t->text = value;
}

void SetActive(const engine::Weak<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get())
        o->SetActive(active);
}

void OnClick(const engine::Weak<engine::SceneObject>& object, std::function<void()> operation) {
    if (engine::SceneObject* o = object.Get())
        if (auto* button = o->GetComponent<framework::GUIItemButton>())
            button->_CallBack = std::move(operation);
}

}  // namespace

HudLayerItemsManager* HudLayerItemsManager::Instance(engine::Runtime& runtime) {
    return framework::InstanceSlot<HudLayerItemsManager>::Get(runtime);
}

// Can still return null while no HUD has registered; known then stays empty, and the next call
// looks again.
HudLayerItemsManager* HudLayerItemsManager::Following(engine::Runtime& runtime,
                                                      engine::Weak<HudLayerItemsManager>& known) {
    if (known.Empty())
        if (HudLayerItemsManager* hud = Instance(runtime))
            known = engine::WeakRef(*hud);
    return known.Get();
}

void HudLayerItemsManager::OnStart() {
    framework::InstanceSlot<HudLayerItemsManager>::Set(GetRuntime(), *this);
    updateScoreText();
    SetText(infoText, kFirstFact);
    OnClick(next, [this] { retry(); });
    OnClick(exit, [this] { quit(); });
    // Icons and count are reset together, since loseLife uses the count as an index into the
    // icons.
    for (const auto& icon : life) SetActive(icon, true);
    life_count = kLives;
    SetActive(good, false);
    SetActive(bad, false);
    // The HUD enters like any framework screen, so that its exit completes and leads to the
    // main menu.
    Init();
}

void HudLayerItemsManager::OnUpdate() {
    if (GetRuntime().GetInput().BackKeyDown())
        enableBack();
}

// CurrentScore shows the stored score here and is overwritten by endPlay, so a refresh after
// endPlay would wipe the final text from the panel.
void HudLayerItemsManager::updateScoreText() {
    engine::Runtime& runtime = GetRuntime();
    SetText(mScoreText, std::to_string(PlayerData::PlayerScore));
    SetText(mBestText, std::to_string(PlayerData::PlayerBestScore(runtime)));
    SetText(CurrentScore,
            std::to_string(runtime.GetService<engine::Preferences>().GetInt(ZadorKeys::Score)));
}

int HudLayerItemsManager::shownScore() const {
    const engine::GuiText* text = mScoreText.Get();
    if (!text)
        return 0;
    int value = 0;
    const std::string& s = text->text;
    // The whole text must be a number that fits an int: "12" gives 12, while "12a", an empty text
    // or an overflow gives 0.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() ? value : 0;
}

void HudLayerItemsManager::submitScore(int score, std::function<void()> whenAnswered) {
    // The reply runs only while the HUD lives; a failure counts as an answer.
    WebService::SubmitLeaderboardScores(
        Games::Zador, score,
        [whenAnswered = std::move(whenAnswered)](auto /*reply*/, auto /*error*/) {
            // OnGameOver passes an empty function, and calling one would throw.
            if (whenAnswered)
                whenAnswered();
        })
        .Start(Object());
}

void HudLayerItemsManager::OnGameOver() {
    SetActive(QuitPanel, true);
    AccountStore store(GetRuntime());
    const int score = shownScore();
    // Only a higher score is stored and sent: with 7 stored, 9 replaces it and another 7 does not.
    // The hooks below get the score either way.
    if (store.GetInt(FairoConstants::ZadOrRaravErScores) < score) {
        store.SetInt(FairoConstants::ZadOrRaravErScores, score);
        submitScore(score, {});
    }
    for (auto* hooks : GetScene().FindComponents<ZadorServiceHooks>()) hooks->ReportScore(score);
    // Read again after the store, so a new record shows at once.
    SetText(HighScoreText,
            "HIGHSCORE:" + std::to_string(store.GetInt(FairoConstants::ZadOrRaravErScores)));
}

void HudLayerItemsManager::enableBack() {
    const int score = shownScore();
    // With nothing to keep, the panel opens at once; otherwise it waits for the server's answer,
    // and a failed submission opens it too.
    if (score == 0) {
        SetActive(BackPanel, true);
        return;
    }
    // Leaving keeps the current score, whatever was there.
    AccountStore(GetRuntime()).SetInt(FairoConstants::ZadOrRaravErScores, score);
    submitScore(score, [this] { SetActive(BackPanel, true); });
}

void HudLayerItemsManager::disableQuit() {
    SetActive(BackPanel, false);
}

void HudLayerItemsManager::retry() {
    engine::Runtime& runtime = GetRuntime();
    const std::string name = runtime.CurrentScene().Name();
    runtime.GetLog().Info("retry");
    runtime.LoadScene(name);
    runtime.GetLog().Info("1" + name);
}

void HudLayerItemsManager::quit() {
    GetRuntime().LoadScene(FairoScenes::Home);
}

void HudLayerItemsManager::OnSelectedEvent(framework::GUIItem& item) {
    framework::GUIItemsManager::OnSelectedEvent(item);
    if (item.Object().Name() == "BackButton")
        OnBackBtn();
}

void HudLayerItemsManager::OnBackBtn() {
    WithSound(GetRuntime(), &SoundManager::ButtonClickSound);
    GetRuntime().GetLog().Info("------ OnBackBtn ------");
    if (framework::ScreenManager* screens = _screenManager.Get())
        screens->closeCurrentItemsManager();
}

void HudLayerItemsManager::ManagerExited() {
    GetRuntime().GetLog().Info("HudLayerItemsManager ExitAnimation");
    if (framework::GameDirector* director = framework::GameDirector::Instance(GetRuntime()))
        director->replaceScene("MainMenu");
}

void HudLayerItemsManager::loseLife() {
    // Needs at least one life left, as GroundLayer checks. The count drops first and then names
    // the icon to hide: 5 becomes 4 and life[4] goes; the last life hides life[0].
    --life_count;
    SetActive(life[static_cast<std::size_t>(life_count)], false);
    showVerdict(false);
}

void HudLayerItemsManager::endPlay() {
    // Without a score text the panel shows the label alone, and shownScore gives 0.
    const engine::GuiText* score = mScoreText.Get();
    SetText(CurrentScore, "SCORES:" + (score ? score->text : std::string()));
    OnGameOver();
}

void HudLayerItemsManager::showVerdict(bool right) {
    SetActive(good, right);
    SetActive(bad, !right);
}

}  // namespace fairo
