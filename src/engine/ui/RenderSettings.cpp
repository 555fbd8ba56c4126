#include "engine/ui/RenderSettings.h"

namespace engine {

// The runtime is the services' common constructor argument; these settings need nothing of it.
RenderSettings::RenderSettings(Runtime&) {}

}  // namespace engine
