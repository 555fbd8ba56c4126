// The hub's booth map: a short tap on an open booth shows its popup and highlight, one on a
// locked booth the hub's message on why it is locked; the next release anywhere closes either
// again. Reacts only while `IsInteractable` (the hub's panels turn it off while they are shown).
// Locked booths show their lock mark (`levelSettings.LevelLocked`).
#pragma once

#include <vector>

#include "account/LevelList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace fairo {

class CameraControls;
class HomeScreenController;

class LevelSelectionLogic : public engine::Component {
  public:
    bool IsInteractable = true;
    // The booths in list order; guest mode opens only the second and third.
    std::vector<LevelList> levelList;
    // Where the pointer was last held, in world units.
    engine::Vec2 touchPos;
    // How long the current press has lasted, in seconds.
    float touchTime = 0;
    // The longest press that still counts as a tap.
    float reactTime = 0.25f;
    // A booth popup is open.
    bool isUIOn = false;
    // The entry whose highlight goes when the popup closes.
    int lastclickedIndex = 0;
    // The main camera's controls and the hub controller on the same object, found on start.
    engine::Weak<CameraControls> cam;
    engine::Weak<HomeScreenController> homeScreenController;

    // Closes the open popup (or locked message) and hides its booth's highlight.
    void ClosePopup();

  protected:
    // Runs before the hub controller's start, which is added after this component.
    void OnStart() override;
    void OnUpdate() override;

  private:
    void Release();
    void SelectEntry(const LevelList& entry);
    // The press just released was a tap on the entry's booth.
    bool Tapped(const LevelList& entry) const;
};

}  // namespace fairo
