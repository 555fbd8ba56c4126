/*
 * Creation shuffles the items; the start clears the score, builds the place and schedules the
 * first item, and later items come when other objects call createNewPaperBall. The index i is
 * shared with GroundLayer, which reads it after the next item is out to tell whether the round is
 * over, and then calls RandomiseData, which also rewinds it. DetectThrow::isThrowEnabled keeps two
 * items from waiting at once.
 */
#include "zador/GamePlayScene.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/store/Preferences.h"
#include "engine/ui/GuiText.h"
#include "framework/InstanceSlot.h"
#include "zador/DataHandler.h"
#include "zador/DetectThrow.h"
#include "zador/HudLayerItemsManager.h"
#include "zador/PlayerData.h"
#include "zador/SoundManager.h"
#include "zador/WasteClass.h"
#include "zador/WindManager.h"
#include "zador/ZadorKeys.h"

namespace fairo {

GamePlayScene* GamePlayScene::Instance(engine::Runtime& runtime) {
    return framework::InstanceSlot<GamePlayScene>::Get(runtime);
}

void GamePlayScene::OnCreate() {
    RandomiseData();
}

void GamePlayScene::OnStart() {
    engine::Runtime& runtime = GetRuntime();
    framework::InstanceSlot<GamePlayScene>::Set(runtime, *this);
    PlayerData::CurrentGameMode =
        runtime.GetService<engine::Preferences>().GetInt(ZadorKeys::CurrentGameMode);
    PlayerData::PlayerScore = 0;
    // Statics outlive the scene: a true flag left from an earlier play would make
    // createNewPaperBall return at once.
    DetectThrow::isThrowEnabled = false;
    const int place = PlayerData::CurrentGameMode;
    // A stored place outside the list builds no surroundings, but the play still starts.
    if (place >= 0 && place < static_cast<int>(mEnvironmentTemplates.size()))
        GetScene().Instantiate(mEnvironmentTemplates[static_cast<std::size_t>(place)], {},
                               &Object());
    if (SoundManager* sounds = SoundManager::instance(runtime)) {
        sounds->ChangeBG(place);
        // The new clip is heard only once the source starts again.
        sounds->ChangeAudioStatus();
    }
    After(kFirstItemDelay, [this] { createNewPaperBall(); });
}

void GamePlayScene::RandomiseData() {
    engine::Random& random = GetRuntime().GetRandom();
    for (int k = 0; k < static_cast<int>(mPaperBallTemplates.size()); ++k) {
        // Item k trades places with one at index k or lower, so every item stays in the list
        // exactly once.
        const int a = random.Range(0, k);
        std::swap(mPaperBallTemplates[static_cast<std::size_t>(k)],
                  mPaperBallTemplates[static_cast<std::size_t>(a)]);
    }
    i = 0;
}

void GamePlayScene::createNewPaperBall() {
    if (DetectThrow::isThrowEnabled || mPaperBallTemplates.empty())
        return;
    // With 10 templates, the calls after a shuffle hand out 1 to 8, then 9 exceeds 10 - 2 and
    // wraps to 0; with one or two templates it stays at 0.
    ++i;
    // The last template is never handed out, and the one at 0 only after a full round.
    if (i > static_cast<int>(mPaperBallTemplates.size()) - 2)
        i = 0;
    engine::SceneObject& ball = GetScene().Instantiate(
        mPaperBallTemplates[static_cast<std::size_t>(i)], mPaperBallPosition, &Object());
    mPaperBallObject = engine::WeakRef(ball);
    DetectThrow::isThrowEnabled = true;
    if (HudLayerItemsManager* hud = HudLayerItemsManager::Instance(GetRuntime()))
        if (engine::GuiText* name = hud->objectNameText.Get())
            name->text = ball.Name();
    setinfo(ball.Tag());
    if (DataHandler::IsCrazyMode(GetRuntime()) != 1)
        if (WindManager* wind = mWindManager.Get())
            wind->createNewWind();
}

void GamePlayScene::setinfo(const std::string& tag) {
    // A tag that matches none of the three classes below falls back to the waste facts.
    const std::vector<std::string>* facts = &waste;
    if (tag == WasteClass::Paper)
        facts = &paper;
    else if (tag == WasteClass::Metal)
        facts = &metal;
    else if (tag == WasteClass::Plastic)
        facts = &plastic;
    if (facts->empty())
        return;
    const int pick = GetRuntime().GetRandom().Range(0, static_cast<int>(facts->size()));
    if (HudLayerItemsManager* hud = HudLayerItemsManager::Instance(GetRuntime()))
        if (engine::GuiText* info = hud->infoText.Get())
            info->text = (*facts)[static_cast<std::size_t>(pick)];
}

}  // namespace fairo
