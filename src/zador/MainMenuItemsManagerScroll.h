// The place pages of the main menu: one page per place (cafe, class, office, park), dragged
// sideways, each with its framed picture. Choosing a page's "ButtonArea_N" stores its place and
// leads to the play; the menu background follows the page shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Weak.h"
#include "framework/ScrollAndPaging.h"

namespace engine {
class GuiTexture;
class Runtime;
class SceneObject;
}  // namespace engine

namespace fairo {

class MainMenuItemsManagerScroll : public framework::ScrollAndPaging {
  public:
    static MainMenuItemsManagerScroll* Instance(engine::Runtime& runtime);

    std::vector<engine::Weak<engine::GuiTexture>> _Frame;
    std::vector<std::string> _BGTex;
    engine::Weak<engine::GuiTexture> mBG;
    int miOldPageNo = 0;
    int miCurrentPageNo = 0;
    bool BgLoaded = false;

    void DisableButtons();
    void EnableButtons();
    void OnSelectedEvent(framework::GUIItem& item) override;
    void OnSelectedEvent(engine::SceneObject& object);
    void ManagerExited() override;

    // The place a "ButtonArea_N" name stands for (N - 1); none for any other name.
    static std::optional<int> PlaceOf(const std::string& name);

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    void choosePlace(int place);
};

}  // namespace fairo
