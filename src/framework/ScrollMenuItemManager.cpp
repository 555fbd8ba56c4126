/*
 * Writes the name of the selected item's object to the log, without calling the base class's
 * handler.
 */
#include "framework/ScrollMenuItemManager.h"

#include "engine/core/Runtime.h"
#include "framework/GUIItem.h"

namespace framework {

void ScrollMenuItemManager::OnSelectedEvent(GUIItem& item) {
    GetRuntime().GetLog().Info("------- IN derived Class.. GUI item selected : " +
                               item.Object().Name());
}

}  // namespace framework
