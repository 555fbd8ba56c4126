// Where a framework screen is in its life.
#pragma once

namespace framework {

enum class eGUI_ITEMS_MANAGER_STATE : int {
    Enter = 0,         // the items play their entry animations
    Settled = 1,       // every item has entered
    Exiting = 2,       // the items play their exit animations
    ExitComplete = 3,  // every item has left; the screen manager destroys the screen
};

}  // namespace framework
