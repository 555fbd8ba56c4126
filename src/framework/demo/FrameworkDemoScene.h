// "FrameworkDemo": a level-select screen built of the framework's pieces, laid out for the
// reference size in a letter-boxed viewport. Three pages of levels are dragged sideways and
// snap to a page, which is remembered; a toggle steps through difficulties, and "Reload"
// loads the scene again.
#pragma once

namespace engine {
class Runtime;
}

namespace framework::demo {

void RegisterFrameworkDemoScene(engine::Runtime& runtime);

}  // namespace framework::demo
