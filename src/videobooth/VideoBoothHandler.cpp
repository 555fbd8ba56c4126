/*
 * Shows and hides the booth's quit and question panels, and leaves for the home scene when
 * quitting is confirmed.
 */
#include "videobooth/VideoBoothHandler.h"

#include "account/FairoScenes.h"
#include "engine/core/Runtime.h"

namespace fairo {

void VideoBoothHandler::OnUpdate() {
    // Holds true in every frame the key is down, so the screen is activated repeatedly, which
    // changes nothing once it is open.
    if (GetRuntime().GetInput().KeyHeld(engine::Key::Escape))
        OpenQuitScreen();
}

void VideoBoothHandler::OpenQuitScreen() {
    if (engine::SceneObject* screen = QuitScreen.Get())
        screen->SetActive(true);
}

void VideoBoothHandler::QuitYes() {
    if (engine::SceneObject* screen = QuitScreen.Get())
        screen->SetActive(false);
    GetRuntime().LoadScene(FairoScenes::Home);
}

void VideoBoothHandler::QuitNo() {
    if (engine::SceneObject* screen = QuitScreen.Get())
        screen->SetActive(false);
}

void VideoBoothHandler::enableQuestionPanel() {
    if (engine::SceneObject* panel = QuestionPanel.Get())
        panel->SetActive(true);
}

}  // namespace fairo
