// An expandable question of a FAQ list: a click on the row shows or hides its answer and flips
// its arrow to match.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"

namespace fairo {

class FAQRow : public engine::Component {
  public:
    bool IsOpen = false;
    engine::Weak<engine::SceneObject> Arrow;
    engine::Weak<engine::SceneObject> AnswerObject;

    void OnClickRow();

  protected:
    void OnStart() override;

  private:
    void Apply();
};

}  // namespace fairo
