#include "engine/core/BackKeyGate.h"

namespace engine {

BackKeyGate::Use BackKeyGate::Read(const Input& input, bool layerShown) {
    if (input.BackKeyDown() && layerShown) {
        spent_ = true;
        return Use::CloseTop;
    }
    if (!input.KeyHeld(Key::Escape)) {
        spent_ = false;
        return Use::None;
    }
    return spent_ ? Use::None : Use::Screen;
}

void BackKeyGate::Dispatch(const Input& input, bool layerShown,
                           const std::function<void()>& closeTop,
                           const std::function<void()>& screenRule) {
    switch (Read(input, layerShown)) {
        case Use::CloseTop:
            closeTop();
            break;
        case Use::Screen:
            screenRule();
            break;
        case Use::None:
            break;
    }
}

}  // namespace engine
