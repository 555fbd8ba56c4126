/*
 * Keeps the mode settings as integers in the runtime's Preferences, under the ZadorKeys names.
 * Nothing is cached here, so each call goes to that service.
 */
#include "zador/DataHandler.h"

#include "engine/core/Runtime.h"
#include "engine/store/Preferences.h"
#include "zador/ZadorKeys.h"

namespace fairo {

int DataHandler::GetCurrentGameMode(engine::Runtime& runtime) {
    return runtime.GetService<engine::Preferences>().GetInt(ZadorKeys::CurrentGameMode);
}

int DataHandler::IsCrazyMode(engine::Runtime& runtime) {
    return runtime.GetService<engine::Preferences>().GetInt(ZadorKeys::CrazyMode);
}

// The flag is stored as given, not reduced to 0 or 1, and setting it leaves the kids flag
// unchanged.
void DataHandler::SetIsCrazyMode(engine::Runtime& runtime, int flag) {
    runtime.GetService<engine::Preferences>().SetInt(ZadorKeys::CrazyMode, flag);
}

int DataHandler::IsKidsMode(engine::Runtime& runtime) {
    return runtime.GetService<engine::Preferences>().GetInt(ZadorKeys::KidsMode);
}

void DataHandler::SetIsKidsMode(engine::Runtime& runtime, int flag) {
    runtime.GetService<engine::Preferences>().SetInt(ZadorKeys::KidsMode, flag);
}

}  // namespace fairo
