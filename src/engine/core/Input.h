// Input of one runtime, as the screens read it: the primary pointer (mouse or first touch),
// touches with their movement since the last frame, keys (Escape is the back key), typed text,
// the mouse wheel and the device's acceleration. The desktop shell and test scripts feed
// events; they take effect at the start of the next frame. A frame takes at most one press and
// one release of the pointer and of each key: an event that would overwrite one already taken
// waits, with everything fed after it, for the following frame, so a quick click whose press
// and release arrive together is still a press held for one frame and then a release.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// SelectAll is the shortcut that selects a field's whole text (Ctrl+A on a keyboard).
enum class Key { Escape, Enter, Tab, Backspace, SelectAll };
inline constexpr int kKeyCount = 5;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom left
    Vec2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    // Feeding, in screen pixels with the origin at the bottom left.
    void PressPointer(Vec2 position);
    void MovePointer(Vec2 position);
    void ReleasePointer(Vec2 position);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void TypeText(std::string text);
    // Wheel steps at a point: positive away from the user (showing what lies above), negative
    // towards; the steps fed before a frame add up.
    void TurnWheel(Vec2 position, float steps);
    void SetAcceleration(Vec3 acceleration) { acceleration_ = acceleration; }

    // Reading, for the current frame.
    bool PointerDown() const { return pointerDown_; }
    bool PointerUp() const { return pointerUp_; }
    bool PointerHeld() const { return pointerHeld_; }
    Vec2 PointerPosition() const { return pointerPosition_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    bool KeyDown(Key key) const { return keyDown_[Index(key)]; }
    bool KeyHeld(Key key) const { return keyHeld_[Index(key)]; }
    bool KeyUp(Key key) const { return keyUp_[Index(key)]; }
    bool BackKeyDown() const { return KeyDown(Key::Escape); }
    const std::string& TypedText() const { return typed_; }
    float WheelSteps() const { return wheelSteps_; }
    Vec2 WheelPosition() const { return wheelPosition_; }
    Vec3 Acceleration() const { return acceleration_; }

    // The runtime calls this at the start of every frame to apply what was fed since.
    void BeginFrame();

  private:
    enum class EventKind { Press, Move, Release, KeyPress, KeyRelease };
    struct Event {
        EventKind kind;
        Vec2 position;
        Key key = Key::Escape;
    };
    static int Index(Key key) { return static_cast<int>(key); }
    // False when the event would overwrite a press or release this frame has already taken.
    bool FitsThisFrame(const Event& e) const;
    void Apply(const Event& e);

    std::vector<Event> pending_;
    std::string pendingText_;
    float pendingWheel_ = 0;
    Vec2 pendingWheelPosition_;

    bool pointerDown_ = false;
    bool pointerUp_ = false;
    bool pointerHeld_ = false;
    Vec2 pointerPosition_;
    Vec2 lastFramePosition_;
    std::vector<Touch> touches_;
    bool keyDown_[kKeyCount] = {};
    bool keyHeld_[kKeyCount] = {};
    bool keyUp_[kKeyCount] = {};
    std::string typed_;
    float wheelSteps_ = 0;
    Vec2 wheelPosition_;
    Vec3 acceleration_{0, -1, 0};
};

}  // namespace engine
