/*
 * Judges items that enter the bin's trigger and, in kids mode, rescales the bin at the start. An
 * item whose tag equals the bin's scores points; another costs a life or ends the play, with
 * separate handling past kLastCountedItem. After either verdict the item is destroyed and the
 * scene is asked for the next ball.
 */
#include "zador/TrashCan.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider3D.h"
#include "engine/ui/GuiText.h"
#include "zador/DataHandler.h"
#include "zador/GamePlayScene.h"
#include "zador/HudLayerItemsManager.h"
#include "zador/PaperBall.h"
#include "zador/PlayerData.h"
#include "zador/SoundManager.h"

namespace fairo {

namespace {

// How kids mode moves and widens the back part, per place.
struct BackPartAdjustment {
    float raise;
    float xScale;
};
// Indexed by place, 0 to 3.
constexpr BackPartAdjustment kKidsBackPart[] = {
    {0.06f, 2.57f}, {0.04f, 2.5f}, {0.03f, 2.305f}, {0.04f, 2.35f}};

}  // namespace

void TrashCan::OnStart() {
    HudLayerItemsManager::Following(GetRuntime(), hudLayerItemsManager);
    if (DataHandler::IsKidsMode(GetRuntime()) == 1)
        applyKidsMode();
}

void TrashCan::applyKidsMode() {
    engine::Transform& t = GetTransform();
    t.SetLocalScale(t.LocalScale() * kKidsScale);
    const int place = DataHandler::GetCurrentGameMode(GetRuntime());
    // The table has four rows, so any other place leaves the back part as it is; the bin itself
    // has already been scaled.
    if (place < 0 || place > 3) {
        GetRuntime().GetLog().Info("No Alterations Made");
        return;
    }
    if (engine::SceneObject* back = _TrashBackPart.Get()) {
        const BackPartAdjustment& a = kKidsBackPart[place];
        engine::Transform& b = back->GetTransform();
        b.SetLocalPosition(b.LocalPosition() + engine::Vec3{0, a.raise, 0});
        const engine::Vec3 scale = b.LocalScale();
        // The height is added to, but the x scale is replaced: place 1 raises the part by 0.04 and
        // sets x to 2.5, whatever it was.
        b.SetLocalScale({a.xScale, scale.y, scale.z});
    }
}

void TrashCan::OnTriggerEnter(engine::Collider3D& other) {
    engine::SceneObject& item = other.Object();
    // Colliders that are not waste items are ignored, and so is an item already on its way out,
    // which keeps it from being judged twice.
    if (!item.GetComponent<PaperBall>() || item.IsBeingDestroyed())
        return;
    engine::Runtime& runtime = GetRuntime();
    GamePlayScene* play = GamePlayScene::Instance(runtime);
    HudLayerItemsManager* hud = HudLayerItemsManager::Following(GetRuntime(), hudLayerItemsManager);
    if (!play || !hud)
        return;
    if (item.Tag() == Object().Tag()) {
        WithSound(runtime, &SoundManager::PlayCorrectTrash);
        // Points are added first, so the HUD is told after the score has changed.
        PlayerData::increasePlayerScore(runtime, kPointsForRightBin);
        hud->updateScoreText();
        hud->showVerdict(true);
        runtime.GetLog().Info("correct");
        if (play->i > kLastCountedItem)
            play->RandomiseData();
    } else {
        WithSound(runtime, &SoundManager::PlayWrongSound);
        if (play->i <= kLastCountedItem) {
            runtime.GetLog().Info("wrong");
            // Checked before a life is taken: a wrong item with 1 left calls loseLife, and one
            // with 0 left ends the play.
            if (hud->life_count <= 0)
                hud->endPlay();
            else
                hud->loseLife();
        } else {
            play->RandomiseData();
        }
    }
    runtime.Destroy(item);
    play->createNewPaperBall();
}

}  // namespace fairo
