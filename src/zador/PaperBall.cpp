/*
 * Flies a thrown item: throwIt gives the launch force and gravity, reads the wind once, and
 * schedules the wind pushes and the item's end. OnStart adds the DetectThrow component to the same
 * object. While mbLanded is false OnUpdate cycles the flight pictures; stopWind sets it again,
 * cancels the running pushes and halts the body shortly after.
 */
#include "zador/PaperBall.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody3D.h"
#include "engine/ui/MeshRenderer3D.h"
#include "zador/DetectThrow.h"
#include "zador/GamePlayScene.h"
#include "zador/SoundManager.h"
#include "zador/WindManager.h"

namespace fairo {

namespace {

constexpr char kWindPush[] = "WindPush";

}  // namespace

void PaperBall::OnStart() {
    Object().AddComponent<DetectThrow>();
}

void PaperBall::throwIt(float xForce) {
    if (auto* body = Object().GetComponent<engine::Rigidbody3D>()) {
        body->AddForce({xForce, yForce, zForce});
        body->SetUseGravity(true);
    }
    mbLanded = false;
    const GamePlayScene* play = GamePlayScene::Instance(GetRuntime());
    const WindManager* wind = play ? play->mWindManager.Get() : nullptr;
    // Taken at the throw, so a later wind change does not touch a ball already flying; without a
    // scene or wind manager it is 0.
    mfWindSpeed = wind ? wind->currentWindSpeed : 0;
    After(kWindDelay, [this] { startWind(); });
    After(kLifeAfterThrow, [this] { GetRuntime().Destroy(Object()); });
}

void PaperBall::startWind() {
    isApplyWind = true;
    // Each push adds a tenth of the wind speed to the sideways velocity: a speed of 3 adds 0.3
    // twenty times, 6 in all, the last about 0.9 s after the throw.
    windPushesLeft_ = kWindPushes;
    InvokeRepeating(kWindPush, kWindInterval, kWindInterval, [this] {
        if (auto* body = Object().GetComponent<engine::Rigidbody3D>())
            body->AddVelocity({mfWindSpeed * kWindShare, 0, 0});
        if (--windPushesLeft_ == 0)
            CancelInvoke(kWindPush);
    });
}

void PaperBall::stopWind() {
    WithSound(GetRuntime(), &SoundManager::PlayWrongTrash);
    mbLanded = true;
    CancelInvoke(kWindPush);
    After(kStopAfterLanding, [this] {
        if (auto* body = Object().GetComponent<engine::Rigidbody3D>(); body && !body->IsKinematic())
            body->SetVelocity({});
    });
}

void PaperBall::OnUpdate() {
    // mbLanded starts true, so an item waiting to be thrown keeps its picture; the empty check
    // also keeps the modulo below from dividing by zero.
    if (mbLanded || _PaperTex.empty())
        return;
    mfTime += GetRuntime().GetClock().DeltaTime();
    if (mfTime <= mChangeTime)
        return;
    mfTime = 0;
    // Wraps round: three pictures go 0, 1, 2, 0.
    miTexCount = (miTexCount + 1) % static_cast<int>(_PaperTex.size());
    if (auto* look = Object().GetComponent<engine::MeshRenderer3D>())
        look->texture = _PaperTex[static_cast<std::size_t>(miTexCount)];
}

}  // namespace fairo
