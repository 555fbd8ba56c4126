#include "zador/GroundLayer.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider3D.h"
#include "zador/GamePlayScene.h"
#include "zador/HudLayerItemsManager.h"
#include "zador/PaperBall.h"
#include "zador/TrashCan.h"

namespace fairo {

void GroundLayer::OnStart() {
    HudLayerItemsManager::Following(GetRuntime(), hudLayerItemsManager);
}

void GroundLayer::OnTriggerEnter(engine::Collider3D& other) {
    // A ball that has landed already is not judged again when it bounces back in.
    PaperBall* ball = other.Object().GetComponent<PaperBall>();
    if (!ball || ball->mbLanded)
        return;
    engine::Runtime& runtime = GetRuntime();
    runtime.GetLog().Info("Collided With : " + other.Object().Name());
    GamePlayScene* play = GamePlayScene::Instance(runtime);
    HudLayerItemsManager* hud = HudLayerItemsManager::Following(GetRuntime(), hudLayerItemsManager);
    if (!play || !hud)
        return;
    hud->updateScoreText();
    play->createNewPaperBall();
    ball->stopWind();
    // Judged on the item just handed out.
    if (play->i <= TrashCan::kLastCountedItem && hud->life_count > 0) {
        hud->loseLife();
        return;
    }
    if (play->i > TrashCan::kLastCountedItem)
        play->RandomiseData();
    hud->endPlay();
}

}  // namespace fairo
