/*
 * Calls the listeners from a copy of the list, so a handler may add listeners while the loop runs.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Toggle::OnCreate() {
    GetRuntime().GetService<UiSystem>();
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on)
        return;
    isOn_ = on;
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler(on);
}

}  // namespace engine
