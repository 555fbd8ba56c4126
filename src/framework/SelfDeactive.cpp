#include "framework/SelfDeactive.h"

#include "engine/core/SceneObject.h"

namespace framework {

void SelfDeactive::OnEnable() {
    // Shown again before the last wait ended: the wait starts over.
    CancelInvoke("deactive");
    Invoke("deactive", kShownSeconds, [this] { deactive(); });
}

void SelfDeactive::deactive() {
    Object().SetActive(false);
}

}  // namespace framework
