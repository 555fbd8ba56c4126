#include "framework/CEaseNone.h"

namespace framework {

CEaseNone& CEaseNone::create(engine::Scene& scene, CAction& pAction) {
    CEaseNone& ease = createSelfHeld<CEaseNone>(scene, "CEaseNone");
    ease.actionWithAction(pAction);
    return ease;
}

void CEaseNone::OnUpdate() {
    if (!running() || advanceOrFinish())
        return;
    handOver(mfCompletion);
}

}  // namespace framework
