// Draws what every active perspective camera sees, lowest depth first: the camera clears its
// viewport with its background and the meshes' triangles, projected on the CPU and ordered back
// to front, go to SDL's geometry call. The window and headless screenshots share it.
#pragma once

#include "engine/media/SdlHandles.h"

namespace engine {

class Runtime;
class TextureCache;

void DrawPerspectiveViews(SDL_Renderer& renderer, TextureCache& textures, Runtime& runtime);

}  // namespace engine
