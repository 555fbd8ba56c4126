/*
 * Turns what each active 3D camera sees into draw list commands. For one camera the viewport is
 * filled and made the clip, then the projected triangles are gathered into a run that goes out
 * whenever the picture changes. Projected positions have y running up from the bottom, while SDL's
 * runs down from the top, so rectangles, vertices and picture rows are all flipped on the way.
 */
#include "engine/media/Camera3DViews.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/media/DrawList.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Camera3D.h"
#include "engine/ui/Projection3D.h"

namespace engine {

namespace {

// Adding a half before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// One camera's view; triangles of one picture in a row go to SDL in one call.
void DrawCamera(DrawList& list, TextureCache& textures, const Camera3D& camera, int outputHeight) {
    const Rect r = camera.PixelRect();
    // With an output 600 high, a view at y 100 and 200 high has its top edge at 600 - 300 = 300.
    const SDL_Rect viewport{static_cast<int>(std::lround(r.x)),
                            static_cast<int>(std::lround(outputHeight - (r.y + r.height))),
                            static_cast<int>(std::lround(r.width)),
                            static_cast<int>(std::lround(r.height))};
    const SDL_Color background = ToSdl(camera.backgroundColor);
    list.Fill(viewport, {background.r, background.g, background.b, 255});
    list.SetClip(viewport);
    std::vector<SDL_Vertex> run;
    const std::string* runTexture = nullptr;
    for (const ScreenTriangle& t : ProjectScene(camera.GetScene(), camera)) {
        // Two triangles may name one picture through different strings, so the text decides when
        // the pointers differ.
        const bool sameTexture =
            t.texture == runTexture || (t.texture && runTexture && *t.texture == *runTexture);
        if (!sameTexture) {
            // Triangles keep their back-to-front order, so a run ends at every change of picture;
            // the empty run before the first textured triangle records nothing.
            list.Geometry(runTexture ? textures.Get(*runTexture) : nullptr, run);
            run.clear();
            runTexture = t.texture;
        }
        const SDL_Color color = ToSdl(t.color);
        // SDL's y runs down and its texture rows from the top.
        for (int k = 0; k < 3; ++k)
            run.push_back({{t.position[k].x, outputHeight - t.position[k].y},
                           color,
                           {t.uv[k].x, 1 - t.uv[k].y}});
    }
    // The loop sends a run only when the picture changes, so the last one is still waiting here.
    list.Geometry(runTexture ? textures.Get(*runTexture) : nullptr, run);
    list.SetClip(std::nullopt);
}

}  // namespace

void DrawCamera3DViews(DrawList& list, TextureCache& textures, Runtime& runtime) {
    auto cameras = runtime.CurrentScene().FindComponents<Camera3D>();
    std::erase_if(cameras, [](const Camera3D* c) { return !c->IsActiveAndEnabled(); });
    std::ranges::stable_sort(cameras, {}, [](const Camera3D* c) { return c->depth; });
    for (const Camera3D* camera : cameras)
        DrawCamera(list, textures, *camera, runtime.GetScreen().Height());
}

}  // namespace engine
