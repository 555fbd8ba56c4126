// Draws what every active 3D camera sees, lowest depth first: the camera clears its
// viewport with its background and the meshes' triangles, projected on the CPU and ordered back
// to front, go to SDL's geometry call. The window and headless screenshots share it.
#pragma once

namespace engine {

class DrawList;
class Runtime;
class TextureCache;

void DrawCamera3DViews(DrawList& list, TextureCache& textures, Runtime& runtime);

}  // namespace engine
