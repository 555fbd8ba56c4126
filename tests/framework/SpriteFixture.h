// A 1024 x 768 screen seen by an orthographic main camera at 32 pixels a world unit (the
// framework's own scale), a sprite manager over a 256 x 128 texture and an atlas of it, and the
// pointer driven by world positions.
#pragma once

#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/SpriteQuadManager.h"
#include "framework/SpriteAtlasDataHandler.h"

namespace framework::test {

// The description texture-packing tools write, for frames (name, "{{x,y},{w,h}}").
inline std::string atlasText(const std::vector<std::pair<std::string, std::string>>& frames) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "  <key>frames</key>\n  <dict>\n";
    for (const auto& [name, rect] : frames)
        text += "    <key>" + name + "</key>\n    <dict>\n      <key>frame</key>\n      <string>" +
                rect + "</string>\n      <key>rotated</key>\n      <false/>\n    </dict>\n";
    text +=
        "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>textureFileName</key>\n"
        "    <string>sheet.png</string>\n    <key>size</key>\n    <string>{256,128}</string>\n"
        "  </dict>\n</dict>\n</plist>\n";
    return text;
}

class SpriteFixture : public ActionFixture {
  protected:
    SpriteFixture() {
        runtime.GetScreen().SetSize(1024, 768);
        engine::SceneObject& eye = object("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>().orthographicSize = 12;
        manager = &object("Sprites").AddComponent<engine::SpriteQuadManager>(
            engine::SpriteQuadManagerDef{.texture = "sheet", .textureSize = {256, 128}});
    }

    SpriteAtlasDataHandler& atlasOf(
        const std::vector<std::pair<std::string, std::string>>& frames) {
        return object("Atlas").AddComponent<SpriteAtlasDataHandler>(atlasText(frames));
    }
    engine::Weak<engine::SpriteQuadManager> managerHandle() { return engine::WeakRef(*manager); }

    // Screen pixels of a world point.
    static engine::Vec2 screenOf(engine::Vec2 world) {
        return {512 + world.x * 32, 384 + world.y * 32};
    }
    void press(engine::Vec2 world) { runtime.GetInput().PressPointer(screenOf(world)); }
    void move(engine::Vec2 world) { runtime.GetInput().MovePointer(screenOf(world)); }
    void release(engine::Vec2 world) { runtime.GetInput().ReleasePointer(screenOf(world)); }
    void frame() { runtime.Step(1.0f / 60); }

    engine::SpriteQuadManager* manager = nullptr;
};

}  // namespace framework::test
