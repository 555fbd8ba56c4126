// Marks a root widget that lies above every root without the mark, whenever it was made: it is
// drawn after them and takes the presses it covers first. Marked roots keep their creation order
// among themselves.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class DrawnOnTop : public Component {};

}  // namespace engine
