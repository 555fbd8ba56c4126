/*
 * Keeps a field's text and tells its listeners about changes. Typed text loses its control
 * characters and goes through SetText, which cuts it to the limit and stays silent when nothing
 * changed; Backspace shortens the text in place. Both paths end in Changed, while Submit reports
 * the text without altering it.
 */
#include "engine/ui/TextField.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void TextField::OnCreate() {
    GetRuntime().GetService<UiSystem>();
}

namespace {
// In UTF-8 each byte after a character's first has the form 10xxxxxx, so counting the other bytes
// counts characters.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Cuts a UTF-8 text to at most `limit` characters, never inside a character.
std::string CutToCharacters(std::string text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i]))
            continue;
        // The count is compared before it grows: with limit 2, "abc" is cut when "c" finds the
        // count at 2, leaving two characters.
        if (count++ == limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}
}  // namespace

std::size_t Utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        if (!IsContinuationByte(c))
            ++count;
    return count;
}

void TextField::SetText(std::string text) {
    allSelected_ = false;
    if (characterLimit > 0)
        text = CutToCharacters(std::move(text), characterLimit);
    if (text == text_)
        return;
    text_ = std::move(text);
    Changed();
}

std::string TextField::DisplayText() const {
    if (contentType == ContentType::Password)
        return std::string(Utf8Length(text_), '*');
    return text_;
}

void TextField::Type(const std::string& typed) {
    // Control characters are keys, not text.
    std::string clean;
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            clean.push_back(c);
    if (!clean.empty())
        SetText(allSelected_ ? clean : text_ + clean);
}

void TextField::Backspace() {
    if (allSelected_)
        return SetText("");
    if (text_.empty())
        return;
    // Steps back to the character's first byte, so a two-byte letter goes whole and no broken
    // UTF-8 stays behind.
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuationByte(text_[end])) --end;
    text_.resize(end);
    Changed();
}

void TextField::Submit() {
    const auto handlers = submitHandlers_;
    for (const auto& handler : handlers) handler(text_);
}

void TextField::Changed() {
    // Loops over a copy, so a handler may add listeners meanwhile; they are first called at the
    // next change.
    const auto handlers = valueHandlers_;
    for (const auto& handler : handlers) handler(text_);
}

}  // namespace engine
