// Keeps exactly one screen of an area of the app alive: asking for another screen first lets
// the live one exit, destroys it, then creates the next from its template. Closing the manager
// lets the live screen exit, tells the owner, then destroys the screen and the manager.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "framework/Delegate.h"
#include "framework/ScreenTemplate.h"

namespace framework {

class GUIItemsManager;

class ScreenManager : public engine::Component {
  public:
    using actionComplete = Delegate<>;

    // The screens by name; each template's root carries a GUIItemsManager.
    std::vector<ScreenTemplate> _GUIItmManagerArr;
    engine::Weak<GUIItemsManager> mcurGUIItemsManager;
    std::string mStrNextScreenToLoad;
    bool mbShouldRemove = false;
    actionComplete onScreenExitComplete;
    actionComplete onScreenEntryComplete;

    // A name without a template changes nothing but the remembered name.
    void LoadScreen(const std::string& name);
    void closeScreenManager();
    void closeCurrentItemsManager();
    void DisableInput();
    void EnableInput();

  protected:
    // Loads the first screen; managers of their own kind load a fixed screen instead.
    void OnStart() override;

  private:
    void onEnterCompleteCallBack();
    void onExitCompleteCallBack();
    void destroyLiveScreen();
};

}  // namespace framework
