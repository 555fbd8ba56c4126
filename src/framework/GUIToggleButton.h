// A multi-state toggle of a framework screen: each state has a texture and a name, the object
// takes the current state's name (so screens decide by it), next and previous buttons step
// through the states, and the chosen name can be kept in the preferences store. With limited
// stepping the next button is disabled on the last state and the previous one on the first.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "framework/GUIItem.h"

namespace framework {

class GUIItemButton;

class GUIToggleButton : public GUIItem {
  public:
    std::vector<std::string> _TextureForState;  // one a state
    std::vector<std::string> _StateNames;       // one a state
    std::string mstrObjectName;                 // the current state's name
    int miCurrentSelectionIndex = 0;
    bool miTouchActive = false;
    bool _RespondsToClick = true;
    bool _EnableLimitedIndex = true;
    engine::Weak<engine::SceneObject> _toggleNextButton;      // carries a GUIItemButton
    engine::Weak<engine::SceneObject> _togglePreviousButton;  // carries a GUIItemButton
    std::string _playerPrefForStorage;                        // empty: not kept
    bool mbNextDisabled = false;
    bool mbPreviousDisabled = false;

    void onNextButton() { step(+1); }
    void onPreviousButton() { step(-1); }
    void toggleBackToNormalAction();
    // Lets the next and previous buttons take input, or not.
    void setRespondToInput(bool flag);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void step(int direction);
    void select(int index);
    void refreshLimits();
    int stateCount() const { return static_cast<int>(_TextureForState.size()); }
    static GUIItemButton* buttonOn(const engine::Weak<engine::SceneObject>& object);

    std::string authoredName_;
};

}  // namespace framework
