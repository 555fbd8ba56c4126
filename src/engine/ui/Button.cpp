#include "engine/ui/Button.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Button::OnCreate() {
    GetRuntime().GetService<UiSystem>();
}

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled())
        return;
    // A handler may add listeners or destroy the scene: run a copy.
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler();
}

}  // namespace engine
