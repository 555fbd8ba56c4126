/*
 * Creates the pass-through wrapper and, on each running frame that does not complete it, hands on
 * its own fraction.
 */
#include "framework/CEaseNone.h"

namespace framework {

CEaseNone& CEaseNone::create(engine::Scene& scene, CAction& pAction) {
    return createAction<CEaseNone>(scene, "CEaseNone", &CEaseNone::actionWithAction, pAction);
}

void CEaseNone::OnUpdate() {
    if (!running() || advanceOrFinish())
        return;
    handOver(mfCompletion);
}

}  // namespace framework
