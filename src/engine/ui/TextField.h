// A one-line text entry. Clicking it focuses it; typing goes into the focused field. A password
// field shows one mask character per typed character and never its text. Select all marks the
// whole text, which the next typed text or Backspace then replaces.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class ContentType { Standard, Email, Password, Number };

class TextField : public Component {
  public:
    bool interactable = true;
    ContentType contentType = ContentType::Standard;
    std::string placeholder;
    std::size_t characterLimit = 0;  // 0: no limit
    float fontSize = 28;

    const std::string& Text() const { return text_; }
    // Replaces the text (cut to the limit) and tells the value listeners.
    void SetText(std::string text);
    // What the screen shows: the text, or its mask for a password.
    std::string DisplayText() const;

    bool Focused() const { return focused_; }
    void AddValueListener(std::function<void(const std::string&)> h) {
        valueHandlers_.push_back(std::move(h));
    }
    void AddSubmitListener(std::function<void(const std::string&)> h) {
        submitHandlers_.push_back(std::move(h));
    }

    // Editing as the keyboard does it: typed text at the end, one character off the end, Enter.
    void Type(const std::string& typed);
    void Backspace();
    void Submit();
    void SelectAll() { allSelected_ = !text_.empty(); }
    bool AllSelected() const { return allSelected_; }

  protected:
    // Widgets need the input router: the first one makes it.
    void OnCreate() override;

  private:
    friend class UiSystem;
    void Changed();

    std::string text_;
    bool focused_ = false;
    bool allSelected_ = false;
    std::vector<std::function<void(const std::string&)>> valueHandlers_;
    std::vector<std::function<void(const std::string&)>> submitHandlers_;
};

// The number of characters (not bytes) of a UTF-8 text.
std::size_t Utf8Length(const std::string& text);

}  // namespace engine
