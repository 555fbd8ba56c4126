/*
 * Steps through a list of states, each step changing the picture and the object's name together.
 * Start restores the stored state and hooks the next and previous buttons; their callbacks and a
 * press on the picture all end in step, which selects, stores the name, refreshes the button
 * limits and then tells the screen.
 */
#include "framework/GUIToggleButton.h"

#include "engine/core/Runtime.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Camera.h"
#include "engine/ui/GuiTexture.h"
#include "framework/GUIItemButton.h"
#include "framework/GUIItemsManager.h"

namespace framework {

GUIItemButton* GUIToggleButton::buttonOn(const engine::Weak<engine::SceneObject>& object) {
    engine::SceneObject* o = object.Get();
    return o ? o->GetComponent<GUIItemButton>() : nullptr;
}

void GUIToggleButton::OnStart() {
    meGUIItemType = eGUI_ITEM_TYPE::Button;
    // Kept because the object is renamed with each state; toggleBackToNormalAction falls back to
    // it when a state has no name.
    authoredName_ = Object().Name();
    mstrObjectName = authoredName_;
    const engine::GuiTexture* picture = guiTexture();
    // Without authored textures the toggle becomes a single state made of its own picture and
    // name.
    if (_TextureForState.empty() && picture) {
        _TextureForState = {picture->Texture()};
        _StateNames = {authoredName_};
    } else if (!_StateNames.empty()) {
        mstrObjectName = _StateNames.front();
        Object().SetName(mstrObjectName);
    }
    if (!_playerPrefForStorage.empty()) {
        engine::Runtime& runtime = GetRuntime();
        const std::string stored =
            runtime.GetService<engine::Preferences>().GetString(_playerPrefForStorage);
        runtime.GetLog().Info("Retriever " + _playerPrefForStorage + " = " + stored);
        // A stored name that matches no state, or a state without a texture, leaves the toggle on
        // its first state.
        for (int i = 0; i < static_cast<int>(_StateNames.size()); ++i)
            if (_StateNames[i] == stored && i < stateCount()) {
                // Selecting directly, not through step, restores the state without storing it
                // again or reporting a selection to the screen.
                select(i);
                break;
            }
    }
    // Replaces any callback the button had. A button with an owning screen reports ordinary
    // presses there instead, and reaches this callback only after a long slide.
    if (GUIItemButton* next = buttonOn(_toggleNextButton))
        next->_CallBack = [this] {
            onNextButton();
        };
    if (GUIItemButton* previous = buttonOn(_togglePreviousButton))
        previous->_CallBack = [this] {
            onPreviousButton();
        };
    refreshLimits();
}

void GUIToggleButton::OnUpdate() {
    updateViewport();
    if (!_RespondsToClick)
        return;
    const engine::Input& input = GetRuntime().GetInput();
    if (input.PointerDown() && !miTouchActive) {
        const engine::GuiTexture* picture = guiTexture();
        const engine::Camera* camera = engine::Camera::Main(GetScene());
        // Relative to the viewport, as the buttons take it, so that a letter-boxed screen's
        // toggle is hit where it is drawn.
        if (picture && camera &&
            picture->HitTest(input.PointerPosition() -
                                 engine::Vec2{camera->PixelRect().x, camera->PixelRect().y},
                             *camera)) {
            // Latched until the release, so one press makes one step.
            miTouchActive = true;
            onNextButton();
        }
    } else if (input.PointerUp()) {
        miTouchActive = false;
    }
}

void GUIToggleButton::step(int direction) {
    const int count = stateCount();
    if (count > 0) {
        // The count is added because the C++ remainder keeps the sign: with three states, stepping
        // back from 0 gives -1, then 2; stepping on from 2 gives 0.
        const int index = ((miCurrentSelectionIndex + direction) % count + count) % count;
        if (index != miCurrentSelectionIndex) {
            select(index);
            if (!_playerPrefForStorage.empty())
                GetRuntime().GetService<engine::Preferences>().SetString(_playerPrefForStorage,
                                                                         mstrObjectName);
            refreshLimits();
        }
    }
    // Told last, so the screen reads the new name, and told even when a single state left nothing
    // to change.
    if (GUIItemsManager* owner = manager())
        owner->OnSelectedEvent(*this);
}

// The index must be below the texture count, as it is not checked here. With fewer names than
// textures, the previous name stays.
void GUIToggleButton::select(int index) {
    miCurrentSelectionIndex = index;
    if (engine::GuiTexture* picture = guiTexture())
        picture->SetTexture(_TextureForState[static_cast<std::size_t>(index)]);
    if (index < static_cast<int>(_StateNames.size())) {
        mstrObjectName = _StateNames[static_cast<std::size_t>(index)];
        Object().SetName(mstrObjectName);
    }
}

void GUIToggleButton::refreshLimits() {
    if (!_EnableLimitedIndex)
        return;
    const bool single = stateCount() <= 1;
    // With three states, index 0 disables previous and index 2 disables next; a single state
    // disables both.
    mbNextDisabled = single || miCurrentSelectionIndex == stateCount() - 1;
    mbPreviousDisabled = single || miCurrentSelectionIndex == 0;
    if (GUIItemButton* next = buttonOn(_toggleNextButton))
        next->setDisabled(mbNextDisabled);
    if (GUIItemButton* previous = buttonOn(_togglePreviousButton))
        previous->setDisabled(mbPreviousDisabled);
}

// Puts back the current state's name and texture after something else changed them; the selection
// itself does not move.
void GUIToggleButton::toggleBackToNormalAction() {
    const auto index = static_cast<std::size_t>(miCurrentSelectionIndex);
    Object().SetName(index < _StateNames.size() ? _StateNames[index] : authoredName_);
    if (engine::GuiTexture* picture = guiTexture(); picture && index < _TextureForState.size())
        picture->SetTexture(_TextureForState[index]);
}

// Affects only the two buttons; presses on the picture depend on _RespondsToClick.
void GUIToggleButton::setRespondToInput(bool flag) {
    if (GUIItemButton* next = buttonOn(_toggleNextButton))
        next->setRespondToInput(flag);
    if (GUIItemButton* previous = buttonOn(_togglePreviousButton))
        previous->setRespondToInput(flag);
}

}  // namespace framework
