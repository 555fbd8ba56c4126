/*
 * Each frame it reads the pointer, remembers where a press began and, on release, decides whether
 * the ball on the same object is thrown. The static isThrowEnabled gates both halves:
 * GamePlayScene::createNewPaperBall sets it, and a throw clears it until the next item comes.
 */
#include "zador/DetectThrow.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Camera3D.h"
#include "zador/PaperBall.h"
#include "zador/SoundManager.h"

namespace fairo {

namespace {

// Strictly inside: a press on the zone's edge is outside it.
bool StrictlyInside(const engine::Rect& r, engine::Vec3 p) {
    return p.x > r.x && p.x < r.x + r.width && p.y > r.y && p.y < r.y + r.height;
}

}  // namespace

engine::Vec3 DetectThrow::PointerInViewport() const {
    const engine::Vec2 pointer = GetRuntime().GetInput().PointerPosition();
    const engine::Camera3D* camera = engine::Camera3D::Main(GetScene());
    // Without a main camera the point is zero, which lies outside the throw zone and below the
    // least release height, so no throw can come of it.
    if (!camera)
        return {};
    const engine::Vec2 v = camera->ScreenToViewportPoint(pointer);
    return {v.x, v.y, 0};
}

void DetectThrow::OnUpdate() {
    const engine::Input& input = GetRuntime().GetInput();
    if (isThrowEnabled && input.PointerDown()) {
        mouseTouchBeginPosition = PointerInViewport();
        if (StrictlyInside(kThrowZone, mouseTouchBeginPosition)) {
            WithSound(GetRuntime(), &SoundManager::PaperThrowSound);
            isBallTouched = true;
        }
    }
    if (!input.PointerUp())
        return;
    if (isBallTouched && isThrowEnabled) {
        const engine::Vec3 release = PointerInViewport();
        if (release.y > kLeastReleaseY &&
            (release - mouseTouchBeginPosition).Length() > kLeastFlick) {
            if (auto* ball = Object().GetComponent<PaperBall>())
                ball->throwIt(SideForce(release.x));
            isThrowEnabled = false;
            // Components stay on their object; a disabled one never reacts again.
            After(kRetireAfter, [this] { SetEnabled(false); });
        }
    }
    // Cleared on every release, so a failed flick needs a new press in the zone.
    isBallTouched = false;
}

}  // namespace fairo
