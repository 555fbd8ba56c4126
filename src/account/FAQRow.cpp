/*
 * Keeps a row's answer and arrow in step with IsOpen.
 */
#include "account/FAQRow.h"

namespace fairo {

void FAQRow::OnStart() {
    if (engine::SceneObject* answer = AnswerObject.Get())
        answer->SetActive(IsOpen);
}

void FAQRow::OnClickRow() {
    IsOpen = !IsOpen;
    Apply();
}

void FAQRow::Apply() {
    if (engine::SceneObject* answer = AnswerObject.Get())
        answer->SetActive(IsOpen);
    // A y scale of -1 mirrors the arrow upside down while the row is open.
    if (engine::SceneObject* arrow = Arrow.Get())
        arrow->GetTransform().SetLocalScale({1, IsOpen ? -1.0f : 1.0f, 1});
}

}  // namespace fairo
