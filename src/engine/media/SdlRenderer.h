// Draws a runtime's current scene with an SDL renderer: the same code for the desktop window and
// for headless screenshots (a software renderer over a picture in memory). First each camera's
// view of the world's quads and sprite batches (a batch in one geometry call), then each
// perspective camera's view of the meshes, then screen-space pictures and widgets back to front
// in the input router's draw order, so that what is drawn on top is what takes presses.
// Each frame is recorded first (DrawList), so a window can leave a frame that would look as the
// last one drawn undrawn.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/media/DrawList.h"
#include "engine/media/PixelTextureCache.h"
#include "engine/media/SdlHandles.h"
#include "engine/media/TextPainter.h"
#include "engine/media/TextureCache.h"

namespace engine {

class Camera;
class GuiText;
class GuiTexture;
class Image;
class Label;
class QuadRenderer;
class Resources;
class Runtime;
class SceneObject;
class Slider;
class SpriteQuadManager;
class TextField;
class Toggle;
class VideoPlayer;
struct VideoFrame;

class SdlRenderer {
  public:
    // Pictures are read through `resources`; the fonts are the built-in ones of its fonts/.
    SdlRenderer(SDL_Renderer& renderer, const Resources& resources, Log& log);

    // Clears the output and draws the current scene over all of it; the runtime's screen size
    // must match the output size.
    void Draw(Runtime& runtime);
    // The same, but only when the output would differ from what the last draw left there;
    // returns whether it drew.
    bool DrawIfChanged(Runtime& runtime);

  private:
    struct Frame {
        int height = 0;                        // output height, for flipping y
        float scale = 1;                       // reference pixels to screen pixels
        const SceneObject* focused = nullptr;  // the control the keyboard acts on
    };

    // Records the current scene's frame into list_.
    void Record(Runtime& runtime);
    void DrawCameras(Runtime& runtime, const Frame& frame);
    void DrawQuad(const QuadRenderer& quad, const Camera& camera, const Frame& frame);
    void DrawBatch(const SpriteQuadManager& batch, const Camera& camera, const Frame& frame);
    void DrawGuiTexture(const GuiTexture& picture, const Frame& frame);
    void DrawGuiText(const GuiText& text, const Frame& frame);
    void DrawObject(const SceneObject& object, const Frame& frame);
    void DrawWidget(const SceneObject& object, const SDL_Rect& area, const Frame& frame);
    void DrawSlider(const Slider& slider, const SDL_Rect& area, const Frame& frame);
    void DrawImage(const Image& image, const SDL_Rect& area, const Frame& frame);
    void DrawVideo(const VideoPlayer& player, const SDL_Rect& area);
    void DrawToggle(const Toggle& toggle, const SDL_Rect& area, const Frame& frame);
    void DrawTextField(const TextField& field, const SDL_Rect& area, const Frame& frame);
    void DrawLabel(const Label& label, const SDL_Rect& area, const Frame& frame);
    void Fill(const SDL_Rect& area, Color color, int cornerRadius);
    void Outline(const SDL_Rect& area, Color color, int thickness);

    DrawList list_;
    TextPainter text_;
    TextureCache textures_;
    // A batch's corners in screen pixels and its triangles, kept between frames.
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    // A texture per video on screen, refilled when its picture changes; the picture is held so
    // that a new one is never mistaken for it. Dropped once its video is not drawn.
    struct VideoTexture {
        TextureHandle texture;
        std::shared_ptr<const VideoFrame> shown;
        bool drawn = false;
    };
    std::map<const VideoPlayer*, VideoTexture> videoTextures_;
    PixelTextureCache pixelTextures_;
};

}  // namespace engine
