#include "engine/core/Input.h"

namespace engine {

void Input::PressPointer(Vec2 position) {
    pending_.push_back({EventKind::Press, position});
}
void Input::MovePointer(Vec2 position) {
    pending_.push_back({EventKind::Move, position});
}
void Input::ReleasePointer(Vec2 position) {
    pending_.push_back({EventKind::Release, position});
}
void Input::PressKey(Key key) {
    pending_.push_back({EventKind::KeyPress, {}, key});
}
void Input::ReleaseKey(Key key) {
    pending_.push_back({EventKind::KeyRelease, {}, key});
}
void Input::TypeText(std::string text) {
    pendingText_ += text;
}

void Input::TurnWheel(Vec2 position, float steps) {
    pendingWheel_ += steps;
    pendingWheelPosition_ = position;
}

bool Input::FitsThisFrame(const Event& e) const {
    switch (e.kind) {
        case EventKind::Press:
        case EventKind::Release:
            return !pointerDown_ && !pointerUp_;
        case EventKind::KeyPress:
        case EventKind::KeyRelease:
            return !keyDown_[Index(e.key)] && !keyUp_[Index(e.key)];
        case EventKind::Move:
            return true;
    }
    return true;
}

void Input::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::Press:
            pointerDown_ = true;
            pointerHeld_ = true;
            pointerPosition_ = e.position;
            lastFramePosition_ = e.position;
            touches_.assign(1, Touch{0, e.position, {}, TouchPhase::Began});
            break;
        case EventKind::Move:
            pointerPosition_ = e.position;
            break;
        case EventKind::Release:
            pointerUp_ = pointerHeld_;
            pointerHeld_ = false;
            pointerPosition_ = e.position;
            break;
        case EventKind::KeyPress:
            keyDown_[Index(e.key)] = !keyHeld_[Index(e.key)];
            keyHeld_[Index(e.key)] = true;
            break;
        case EventKind::KeyRelease:
            keyUp_[Index(e.key)] = keyHeld_[Index(e.key)];
            keyHeld_[Index(e.key)] = false;
            break;
    }
}

void Input::BeginFrame() {
    pointerDown_ = false;
    pointerUp_ = false;
    for (int i = 0; i < kKeyCount; ++i) keyDown_[i] = keyUp_[i] = false;
    // A touch that ended last frame is gone now.
    if (!touches_.empty() && touches_.front().phase == TouchPhase::Ended)
        touches_.clear();
    lastFramePosition_ = pointerPosition_;

    // Events keep their order: the first that does not fit holds back every later one.
    std::size_t taken = 0;
    while (taken < pending_.size() && FitsThisFrame(pending_[taken])) Apply(pending_[taken++]);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
    typed_ = std::move(pendingText_);
    pendingText_.clear();
    wheelSteps_ = pendingWheel_;
    wheelPosition_ = pendingWheelPosition_;
    pendingWheel_ = 0;

    if (!touches_.empty()) {
        Touch& t = touches_.front();
        const Vec2 delta = pointerPosition_ - lastFramePosition_;
        if (pointerUp_) {
            t.phase = TouchPhase::Ended;
        } else if (!pointerDown_) {
            t.phase = (delta.x != 0 || delta.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        t.deltaPosition = pointerDown_ ? Vec2{} : delta;
        t.position = pointerPosition_;
    }
}

}  // namespace engine
