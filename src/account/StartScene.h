// The first-time intro "Start": a few pages about the fair, then the welcome video.
#pragma once

namespace engine {
class Scene;
}

namespace fairo {

void BuildStartScene(engine::Scene& scene);

}  // namespace fairo
