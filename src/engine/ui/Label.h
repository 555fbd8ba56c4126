// A line or block of text on screen. The text may hold the rich-text tags <b>...</b> and
// <color=#RRGGBB>...</color>; `fontSize` is in reference pixels. A text too long for the
// label's rectangle is drawn smaller until it fits, down to a legible size.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Label : public Component {
  public:
    std::string text;
    float fontSize = 28;
    Color color = Color::Black();
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = true;
};

// Shows `text` on the label if it is still there.
inline void SetText(const Weak<Label>& label, std::string text) {
    if (Label* l = label.Get())
        l->text = std::move(text);
}

}  // namespace engine
