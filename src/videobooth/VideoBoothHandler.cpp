/*
 * Shows and hides the quit screen and opens the question panel. Both are held weakly, so a panel
 * that is gone is skipped. Each frame the back key either opens the quit screen or, when it is
 * shown, answers it.
 */
#include "videobooth/VideoBoothHandler.h"

#include "account/FairoScenes.h"
#include "engine/core/Runtime.h"

namespace fairo {

void VideoBoothHandler::OnUpdate() {
    // On the quit screen a fresh press of the back key means "no".
    backKey_.Dispatch(
        GetRuntime().GetInput(), engine::IsShown(QuitScreen), [this] { QuitNo(); },
        [this] { OpenQuitScreen(); });
}

void VideoBoothHandler::OpenQuitScreen() {
    if (engine::SceneObject* screen = QuitScreen.Get())
        screen->SetActive(true);
}

void VideoBoothHandler::QuitYes() {
    if (engine::SceneObject* screen = QuitScreen.Get())
        screen->SetActive(false);
    // The hub is loaded even when the quit screen is gone.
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
