// A text item of a framework screen: its font size follows the screen height (authored for a
// 768-pixel screen), and very wide screens switch it to a font of their own.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Material.h"
#include "framework/GUIItem.h"

namespace framework {

class GUIItemText : public GUIItem {
  public:
    static constexpr int kWideScreenPixels = 2000;

    std::string Ipad3font;
    std::shared_ptr<engine::Material> Ipad3fontmaterial;

  protected:
    void OnStart() override;
};

}  // namespace framework
