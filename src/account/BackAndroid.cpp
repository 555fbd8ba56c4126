/*
 * Polls the back key on each update, so the target name must be set before the first press.
 */
#include "account/BackAndroid.h"

#include "engine/core/Runtime.h"

namespace fairo {

void BackAndroid::OnUpdate() {
    engine::Runtime& runtime = GetRuntime();
    if (!runtime.GetInput().BackKeyDown())
        return;
    if (ParentLeveleName == "Quit")
        runtime.Quit();
    else
        runtime.LoadScene(ParentLeveleName);
}

}  // namespace fairo
