// The match's chat panel: one line per message, the newest last, the panel scrolled to the
// bottom shortly after each line so that the new line has been laid out first. Lines may hold
// the colour and bold tags of rich text.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"

namespace engine {
class ScrollView;
}

namespace fairo {

class ChatManager : public engine::Component {
  public:
    static constexpr float kScrollDelay = 0.2f;

    // One chat line, holding a label.
    engine::Template messageTemplate;
    // The scrolled content, anchored along the top of the view: it grows downwards by one
    // line height per line.
    engine::Weak<engine::SceneObject> MessageContainer;
    engine::Weak<engine::ScrollView> scrollView;
    float lineHeight = 30;  // reference pixels

    // Adds a line named "ChatLine<n>", n counting the lines shown so far from 0.
    void ShowMessage(const std::string& message);
    void GotoBottom();

  private:
    int lines_ = 0;
};

}  // namespace fairo
