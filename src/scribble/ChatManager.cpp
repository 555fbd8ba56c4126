/*
 * Appends chat lines made from a template, grows the content to hold them and scrolls to the
 * newest after a delay.
 */
#include "scribble/ChatManager.h"

#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "scribble/ListRows.h"

namespace fairo {

void ChatManager::ShowMessage(const std::string& message) {
    engine::SceneObject* container = MessageContainer.Get();
    // Returning before the count is raised leaves no gap for a message that could not be shown.
    if (!container || !messageTemplate)
        return;
    engine::SceneObject& line = GetScene().Instantiate(messageTemplate, {}, container);
    line.SetName("ChatLine" + std::to_string(lines_));
    PlaceRow(line, lines_, lineHeight);
    // Raised before the resize below so that the height includes this line: with a lineHeight of
    // 30, the third message puts the bottom edge 90 below the top.
    ++lines_;
    if (auto* label = line.GetComponentInChildren<engine::Label>())
        label->text = message;
    // The content grows downwards from where it is scrolled to.
    if (auto* rect = container->GetComponent<engine::UiRect>())
        rect->offsetMin.y = rect->offsetMax.y - lineHeight * static_cast<float>(lines_);
    After(kScrollDelay, [this] { GotoBottom(); });
}

void ChatManager::GotoBottom() {
    if (engine::ScrollView* view = scrollView.Get())
        view->ScrollToBottom();
}

}  // namespace fairo
