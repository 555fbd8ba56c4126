/*
 * Turns the current scene into a list of draw commands and replays it on the SDL renderer. Record
 * lays down the layers from back to front: the clear colour, the cameras with their quads and
 * batches, the 3D views, and then the interface objects in their draw order. Textures are fetched
 * while recording, and those that went unused are released once everything has been recorded.
 * Positions come in with the origin at the bottom left and are flipped to SDL's top left on the
 * way to the list.
 */
#include "engine/media/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/media/Camera3DViews.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/GuiPlacement.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteQuadManager.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr Color kBackground = Color::Rgb(32, 36, 43);
constexpr Color kFieldFill = Color::Rgb(255, 255, 255);
constexpr Color kFieldBorder = Color::Rgb(184, 189, 198);
constexpr Color kFocus = Color::Rgb(47, 111, 237);
// Partly transparent, because the selection is painted over text that is already drawn.
constexpr Color kSelection = Color::Rgb(47, 111, 237, 90);
constexpr Color kPlaceholder = Color::Rgb(138, 143, 152);
constexpr Color kInk = Color::Rgb(24, 26, 31);

// Clamps and then rounds to the nearest step: 0.5 becomes 127.5 + 0.5, which is 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Screen rectangles have their origin at the bottom left; SDL's at the top left.
SDL_Rect ToSdl(const Rect& r, int outputHeight) {
    // The edges are rounded, not the size, so rectangles that share an edge meet without a gap.
    // With x 0.4 and width 10.2 the right edge 10.6 becomes 11, and a neighbour starting at 10.6
    // begins at 11 too.
    const int left = static_cast<int>(std::lround(r.x));
    const int right = static_cast<int>(std::lround(r.x + r.width));
    const int top = static_cast<int>(std::lround(outputHeight - (r.y + r.height)));
    const int bottom = static_cast<int>(std::lround(outputHeight - r.y));
    return {left, top, right - left, bottom - top};
}

// The look of a button's background: darker while held, faded while it cannot be used.
Color ButtonTint(const SceneObject& object, Color color) {
    const Button* button = object.GetComponent<Button>();
    if (!button || !button->IsActiveAndEnabled())
        return color;
    if (!button->interactable) {
        // Moves each channel halfway to the average: pure red (1, 0, 0) becomes about (0.67, 0.17,
        // 0.17). This test precedes the pressed one, so a disabled button is not darkened as well.
        const float grey = (color.r + color.g + color.b) / 3.0f;
        return {(color.r + grey) / 2, (color.g + grey) / 2, (color.b + grey) / 2, color.a * 0.5f};
    }
    if (button->Pressed())
        return {color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a};
    return color;
}

// A quad's corners (bottom left, bottom right, top right, top left on the screen) as two
// triangles split along the diagonal from the top left to the bottom right: SDL's software
// renderer then takes an upright quad of one colour for a rectangle and copies it, instead of
// filling two triangles pixel by pixel.
constexpr int kQuadTriangles[6] = {0, 1, 3, 1, 2, 3};

// A world point through the camera's scale and shift, on whole pixels of SDL's output (y down),
// so that an upright quad a whole number of pixels wide is copied at its own size.
SDL_FPoint OnPixel(Vec2 screen, int outputHeight) {
    return {std::round(screen.x), std::round(outputHeight - screen.y)};
}

// At least one pixel, so that thin lines survive small scales: 2 at a scale of 0.2 rounds to 0 and
// is raised to 1.
int Pixels(float referencePixels, float scale) {
    return std::max(1, static_cast<int>(std::lround(referencePixels * scale)));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer& renderer, const Resources& resources, Log& log)
    : list_(renderer),
      text_(list_, resources.Root() / "fonts"),
      textures_(list_, resources, log),
      pixelTextures_(list_) {
    // SDL fills rectangles without blending by default, which would make translucent colours
    // overwrite what lies under them.
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Draw(Runtime& runtime) {
    Record(runtime);
    list_.Replay();
}

bool SdlRenderer::DrawIfChanged(Runtime& runtime) {
    // Recording runs in full even when nothing turns out to have changed: the list can be compared
    // only once it is complete, and the caches rely on each frame's requests to know what is in
    // use. A false result means nothing was replayed.
    Record(runtime);
    if (!list_.Changed())
        return false;
    list_.Replay();
    return true;
}

void SdlRenderer::Record(Runtime& runtime) {
    const Screen& screen = runtime.GetScreen();
    const UiSystem& ui = runtime.GetService<UiSystem>();
    const Frame frame{screen.Height(), UiScale(screen.Width(), screen.Height()),
                      ui.FocusedControl()};
    list_.Begin();
    list_.Clear(ToSdl(kBackground));
    DrawCameras(runtime, frame);
    DrawCamera3DViews(list_, textures_, runtime);
    for (const SceneObject* object : ui.DrawOrder()) DrawObject(*object, frame);
    // The caches are swept only after every object has been recorded, since an earlier sweep would
    // take textures that later objects still ask for.
    text_.EndFrame();
    // Reads each slot's mark and clears it for the next frame in one step; slots without a mark
    // are erased. The player's address serves only as a key and is not followed here, so a slot
    // may briefly outlive its player.
    for (auto it = videoTextures_.begin(); it != videoTextures_.end();)
        it = std::exchange(it->second.drawn, false) ? std::next(it) : videoTextures_.erase(it);
    pixelTextures_.EndFrame();
}

void SdlRenderer::DrawCameras(Runtime& runtime, const Frame& frame) {
    // Each camera clears its viewport with its background and draws the world's quads into it,
    // lowest depth first; the widgets are drawn over everything.
    const Scene& scene = runtime.CurrentScene();
    auto cameras = scene.FindComponents<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->IsActiveAndEnabled(); });
    // A stable sort, so cameras of equal depth keep the order in which the scene lists them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Without an active camera no quad or batch is drawn, and the clear colour stays visible
    // behind the widgets.
    if (cameras.empty())
        return;
    // Single quads and sprite batches share one sorting order; a batch sorts its own quads.
    struct Drawable {
        // Exactly one of the two pointers is set, and the drawing loop tells the kinds apart by
        // testing quad.
        int order;
        const QuadRenderer* quad;
        const SpriteQuadManager* batch;
    };
    std::vector<Drawable> drawables;
    for (const QuadRenderer* quad : scene.FindComponents<QuadRenderer>())
        if (quad->IsActiveAndEnabled())
            drawables.push_back({quad->SortingOrder(), quad, nullptr});
    for (const SpriteQuadManager* batch : scene.FindComponents<SpriteQuadManager>())
        if (batch->IsActiveAndEnabled())
            drawables.push_back({batch->SortingOrder(), nullptr, batch});
    // Being stable, this keeps single quads ahead of batches of the same order, because they were
    // added first.
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](const Drawable& a, const Drawable& b) { return a.order < b.order; });
    for (const Camera* camera : cameras) {
        Color background = camera->backgroundColor;
        // The background must cover whatever an earlier camera drew in the same place, and Fill
        // would skip a colour with zero alpha altogether.
        background.a = 1;
        const SDL_Rect viewport = ToSdl(camera->PixelRect(), frame.height);
        Fill(viewport, background, 0);
        list_.SetClip(viewport);
        for (const Drawable& d : drawables) {
            if (d.quad)
                DrawQuad(*d.quad, *camera, frame);
            else
                DrawBatch(*d.batch, *camera, frame);
        }
        // The clip is lifted before the next camera, whose viewport may lie elsewhere, and before
        // the widgets.
        list_.SetClip(std::nullopt);
    }
}

void SdlRenderer::DrawQuad(const QuadRenderer& quad, const Camera& camera, const Frame& frame) {
    const Material& material = quad.GetMaterial();
    SDL_Texture* texture = material.texture.empty() ? nullptr : textures_.Get(material.texture);
    // A material that names a texture which cannot be had draws nothing, while one that names none
    // draws its plain colour.
    if (!material.texture.empty() && !texture)
        return;
    // The corners go through the object's transform (position, rotation, scale, parents) and
    // the camera; texture coordinates have their origin at the bottom left, SDL's at the top.
    const Transform& transform = quad.Object().GetTransform();
    const Vec2 half = quad.Size() * 0.5f;
    const Vec2 uv0 = material.textureOffset;
    // The scale is the extent of the texture shown: an offset of 0.25 with a scale of 0.5 covers
    // 0.25 to 0.75.
    const Vec2 uv1 =
        material.textureOffset + Vec2{material.textureScale.x, material.textureScale.y};
    const struct {
        Vec2 local;
        Vec2 uv;
    } corners[4] = {{{-half.x, -half.y}, {uv0.x, uv0.y}},
                    {{half.x, -half.y}, {uv1.x, uv0.y}},
                    {{half.x, half.y}, {uv1.x, uv1.y}},
                    {{-half.x, half.y}, {uv0.x, uv1.y}}};
    const SDL_Color tint{Channel(material.color.r), Channel(material.color.g),
                         Channel(material.color.b), Channel(material.color.a)};
    SDL_Vertex vertices[4];
    // The corners keep the order that kQuadTriangles expects. Flipping v turns 0.25 into 0.75.
    for (int i = 0; i < 4; ++i) {
        const Vec3 world = transform.TransformPoint({corners[i].local.x, corners[i].local.y, 0});
        vertices[i] = {OnPixel(camera.WorldToScreenPoint(world), frame.height),
                       tint,
                       {corners[i].uv.x, 1 - corners[i].uv.y}};
    }
    list_.Geometry(texture, vertices, kQuadTriangles);
}

void SdlRenderer::DrawBatch(const SpriteQuadManager& batch, const Camera& camera,
                            const Frame& frame) {
    const auto& mesh = batch.Mesh();
    SDL_Texture* texture = textures_.Get(batch.Texture());
    if (mesh.empty() || !texture)
        return;
    // The camera's view is a scale and a shift: worked out once, then applied to every corner.
    const Vec2 origin = camera.WorldToScreenPoint({0, 0, 0});
    const Vec2 unit = camera.WorldToScreenPoint({1, 1, 0}) - origin;
    batchVertices_.resize(mesh.size());
    for (std::size_t i = 0; i < mesh.size(); ++i) {
        const SpriteQuadManager::Vertex& v = mesh[i];
        batchVertices_[i] = {
            OnPixel(origin + Vec2{v.position.x * unit.x, v.position.y * unit.y}, frame.height),
            {v.color[0], v.color[1], v.color[2], v.color[3]},
            {v.uv.x, v.uv.y}};
    }
    // Every four vertices form a quad. The index pattern is the same for all batches, so the
    // buffer only grows: going from two quads to three appends 8, 9, 11, 9, 10, 11.
    const std::size_t quads = mesh.size() / 4;
    for (std::size_t q = batchIndices_.size() / 6; q < quads; ++q)
        for (int corner : kQuadTriangles) batchIndices_.push_back(static_cast<int>(q * 4) + corner);
    // A larger batch may have left more indices than this one needs, so only the first part is
    // passed.
    list_.Geometry(texture, batchVertices_, std::span(batchIndices_).first(quads * 6));
}

// Draws up to two kinds of content for one object: GuiTexture and GuiText, which are placed by
// their viewport, and then the widgets, which need a UiRect. Each part lifts the clip it has set,
// so nothing carries over to the next object.
void SdlRenderer::DrawObject(const SceneObject& object, const Frame& frame) {
    const auto* picture = object.GetComponent<GuiTexture>();
    const auto* text = object.GetComponent<GuiText>();
    const bool showsPicture = picture && picture->IsActiveAndEnabled();
    const bool showsText = text && text->IsActiveAndEnabled();
    if (showsPicture || showsText) {
        // Screen-space elements show only inside the viewport they are placed in, so that a
        // page sliding in does not cross the letter-box bars.
        const SDL_Rect viewport = ToSdl(GuiViewport(object), frame.height);
        list_.SetClip(viewport);
        if (showsPicture)
            DrawGuiTexture(*picture, frame);
        if (showsText)
            DrawGuiText(*text, frame);
        list_.SetClip(std::nullopt);
    }
    if (!object.GetComponent<UiRect>())
        return;
    const SDL_Rect area = ToSdl(ScreenRectOf(object), frame.height);
    // What lies in a scroll view is drawn only inside it.
    SDL_Rect clip{0, 0, 0, 0};
    bool clipped = false;
    // The walk starts at the parent, so a scroll view's own background is not clipped by itself.
    // Nested views narrow the clip: one spanning x 0 to 100 inside another spanning 50 to 200
    // leaves 50 to 100.
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
        const auto* view = o->GetComponent<ScrollView>();
        if (!view || !view->IsActiveAndEnabled())
            continue;
        const SDL_Rect viewArea = ToSdl(ScreenRectOf(*o), frame.height);
        // The first view found only sets the clip, as there is nothing to intersect yet. Views
        // that do not overlap leave nothing visible, and returning here is fine because no clip
        // has been set.
        if (clipped && !SDL_IntersectRect(&viewArea, &clip, &clip))
            return;
        if (!clipped)
            clip = viewArea;
        clipped = true;
    }
    if (clipped)
        list_.SetClip(clip);
    DrawWidget(object, area, frame);
    if (clipped)
        list_.SetClip(std::nullopt);
}

// An object may carry several of these components, and the order of the tests is the order of
// painting: an image lies under the label or field on the same object.
void SdlRenderer::DrawWidget(const SceneObject& object, const SDL_Rect& area, const Frame& frame) {
    if (const auto* image = object.GetComponent<Image>(); image && image->IsActiveAndEnabled())
        DrawImage(*image, area, frame);
    if (const auto* video = object.GetComponent<VideoPlayer>();
        video && video->IsActiveAndEnabled())
        DrawVideo(*video, area);
    if (const auto* toggle = object.GetComponent<Toggle>(); toggle && toggle->IsActiveAndEnabled())
        DrawToggle(*toggle, area, frame);
    if (const auto* slider = object.GetComponent<Slider>(); slider && slider->IsActiveAndEnabled())
        DrawSlider(*slider, area, frame);
    if (const auto* field = object.GetComponent<TextField>(); field && field->IsActiveAndEnabled())
        DrawTextField(*field, area, frame);
    if (const auto* label = object.GetComponent<Label>(); label && label->IsActiveAndEnabled())
        DrawLabel(*label, area, frame);
    // A field shows its focus itself; any other control the keyboard reaches gets a ring.
    if (&object == frame.focused && !object.GetComponent<TextField>()) {
        const int ring = Pixels(3, frame.scale);
        // The area grows by the ring's width on each side so that the ring lies outside the
        // control: at scale 1, 100 by 40 becomes 106 by 46.
        Outline({area.x - ring, area.y - ring, area.w + 2 * ring, area.h + 2 * ring}, kFocus, ring);
    }
}

void SdlRenderer::DrawImage(const Image& image, const SDL_Rect& area, const Frame& frame) {
    const Color color = ButtonTint(image.Object(), image.color);
    // Pixels in memory take precedence over a picture, and a picture over a named texture. If the
    // chosen source gives no texture, nothing is drawn; the plain colour is only for images
    // without a source.
    if (image.pixels || image.picture || !image.texture.empty()) {
        SDL_Texture* texture = image.pixels    ? pixelTextures_.Get(*image.pixels)
                               : image.picture ? textures_.Get(image.picture)
                                               : textures_.Get(image.texture);
        if (texture) {
            // The tint is state of the texture, which several images may share, so it is set in
            // full before each copy.
            SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
            SDL_SetTextureAlphaMod(texture, Channel(color.a));
            list_.Copy(*texture, area);
        }
        return;
    }
    Fill(area, color, static_cast<int>(std::lround(image.cornerRadius * frame.scale)));
}

void SdlRenderer::DrawVideo(const VideoPlayer& player, const SDL_Rect& area) {
    const std::shared_ptr<const VideoFrame>& picture = player.Frame();
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return;
    VideoTexture& slot = videoTextures_[&player];
    slot.drawn = true;
    // Frames are compared by pointer. Keeping the shown frame alive in the slot ensures that a new
    // frame cannot turn up at the same address and be taken for the old one.
    if (slot.shown != picture) {
        int width = 0;
        int height = 0;
        if (slot.texture)
            SDL_QueryTexture(slot.texture.get(), nullptr, nullptr, &width, &height);
        // The texture is reused while the size stays the same. A missing one counts as 0 by 0,
        // which differs from every frame that gets this far.
        if (width != picture->width || height != picture->height)
            slot.texture.reset(SDL_CreateTexture(&list_.Renderer(), SDL_PIXELFORMAT_BGRA32,
                                                 SDL_TEXTUREACCESS_STREAMING, picture->width,
                                                 picture->height));
        // The shown frame is not updated on this path, so the next draw tries again.
        if (!slot.texture)
            return;
        SDL_UpdateTexture(slot.texture.get(), nullptr, picture->pixels.data(), picture->pitch);
        slot.shown = picture;
        // The copy below may name the same texture and area as last time, so the list is told
        // separately that the pixels are new.
        list_.NotePixels();
    }
    // The whole picture, as large as fits, centred: bars fill the rest.
    const float scale = std::min(static_cast<float>(area.w) / picture->width,
                                 static_cast<float>(area.h) / picture->height);
    const int w = static_cast<int>(std::lround(picture->width * scale));
    const int h = static_cast<int>(std::lround(picture->height * scale));
    const SDL_Rect target{area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
    list_.Copy(*slot.texture, target);
}

void SdlRenderer::DrawGuiTexture(const GuiTexture& picture, const Frame& frame) {
    const SDL_Rect area = ToSdl(GuiScreenRect(picture), frame.height);
    const Color color = picture.GetColor();
    // Without a texture name the element is a plain block of its colour.
    if (picture.Texture().empty()) {
        Fill(area, color, 0);
        return;
    }
    if (SDL_Texture* texture = textures_.Get(picture.Texture())) {
        SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
        SDL_SetTextureAlphaMod(texture, Channel(color.a));
        list_.Copy(*texture, area);
    }
}

void SdlRenderer::DrawGuiText(const GuiText& text, const Frame& frame) {
    if (text.text.empty())
        return;
    // One line centred vertically on its point, and aligned on it horizontally: the area
    // reaches a viewport's width to the side(s) the line may run to.
    const Rect viewport = GuiViewport(text.Object());
    const Vec2 point = GuiScreenPoint(text);
    // The font size is taken as output pixels, without the interface scale that labels and fields
    // apply.
    const TextStyle style{.pixelSize = std::max(1, text.fontSize),
                          .color = text.GetMaterial().color,
                          .bold = text.bold,
                          .align = text.align,
                          .wrap = false};
    const float height = static_cast<float>(text_.LineHeight(style.pixelSize, style.bold));
    const float reach = viewport.width;
    // With the point at x 300 and a viewport 800 wide, left-aligned text gets 300 to 1100,
    // right-aligned -500 to 300, and centred -500 to 1100, whose middle is the point again.
    const float left = text.align == TextAlign::Left ? point.x : point.x - reach;
    const float width = text.align == TextAlign::Center ? 2 * reach : reach;
    text_.DrawRich(text.text, style,
                   ToSdl({left, point.y - height / 2, width, height}, frame.height));
}

void SdlRenderer::DrawToggle(const Toggle& toggle, const SDL_Rect& area, const Frame& frame) {
    // A check box at the left end of the toggle's rectangle; its caption is a label beside it.
    const int side = std::min(area.h, Pixels(34, frame.scale));
    const SDL_Rect box{area.x, area.y + (area.h - side) / 2, side, side};
    const Color border = toggle.interactable ? kInk : kPlaceholder;
    Fill(box, kFieldFill, side / 6);
    Outline(box, border, Pixels(2, frame.scale));
    if (toggle.IsOn()) {
        const int inset = side / 4;
        Fill({box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset}, kFocus, 0);
    }
}

void SdlRenderer::DrawSlider(const Slider& slider, const SDL_Rect& area, const Frame& frame) {
    // A rounded track across the middle, filled up to the value, and a handle at the value.
    const int track = Pixels(8, frame.scale);
    const int handle = std::min(area.h, Pixels(32, frame.scale));
    // The track is shortened by half a handle at each end, so the handle stays inside the area at
    // both extremes. For an area 232 wide from x 0 and a handle of 32, the track runs from 16 to
    // 216; a value of 0.25 puts the handle's centre at 66.
    const int left = area.x + handle / 2;
    const int width = std::max(0, area.w - handle);
    const int middle = area.y + area.h / 2;
    const int at = left + static_cast<int>(std::lround(width * slider.NormalizedValue()));
    const Color ink = slider.interactable ? kFocus : kPlaceholder;
    Fill({left, middle - track / 2, width, track}, kFieldBorder, track / 2);
    Fill({left, middle - track / 2, at - left, track}, ink, track / 2);
    Fill({at - handle / 2, middle - handle / 2, handle, handle}, kFieldFill, handle / 2);
    // Two pixels smaller on every side, which leaves a light rim. Fill reduces the radius to half
    // the new size, so the shape stays round.
    Fill({at - handle / 2 + 2, middle - handle / 2 + 2, handle - 4, handle - 4}, ink, handle / 2);
}

void SdlRenderer::DrawTextField(const TextField& field, const SDL_Rect& area, const Frame& frame) {
    // An image on the same object has already painted the background, and filling here would cover
    // it.
    if (!field.Object().GetComponent<Image>())
        Fill(area, kFieldFill, Pixels(6, frame.scale));
    Outline(area, field.Focused() ? kFocus : kFieldBorder,
            Pixels(field.Focused() ? 3 : 2, frame.scale));

    const int padding = Pixels(14, frame.scale);
    const SDL_Rect inner{area.x + padding, area.y, std::max(0, area.w - 2 * padding), area.h};
    const TextStyle style{.pixelSize = Pixels(field.fontSize, frame.scale),
                          .color = field.interactable ? kInk : kPlaceholder,
                          .align = TextAlign::Left,
                          .wrap = false};
    const std::string shown = field.DisplayText();
    // An empty field keeps its caret at the left edge, even when a placeholder is drawn there.
    int caretX = inner.x;
    if (!shown.empty()) {
        // The returned position serves both as the right end of the selection and as the caret's
        // place, so the caret stands at the end of the text.
        caretX = text_.DrawLine(shown, style, inner);
        if (field.AllSelected()) {
            const int height = text_.LineHeight(style.pixelSize, false);
            Fill({inner.x, area.y + (area.h - height) / 2, caretX - inner.x, height}, kSelection,
                 0);
        }
    } else if (!field.placeholder.empty()) {
        TextStyle hint = style;
        hint.color = kPlaceholder;
        text_.DrawLine(field.placeholder, hint, inner);
    }
    if (field.Focused()) {
        // A steady caret: blinking would make screenshots depend on timing.
        const int height = text_.LineHeight(style.pixelSize, false);
        const int caretWidth = Pixels(2, frame.scale);
        // Text wider than the field would carry the caret out of it, so the caret stops at the
        // inner right edge.
        Fill({std::min(caretX, inner.x + inner.w), area.y + (area.h - height) / 2, caretWidth,
              height},
             kFocus, 0);
    }
}

void SdlRenderer::DrawLabel(const Label& label, const SDL_Rect& area, const Frame& frame) {
    if (label.text.empty())
        return;
    const TextStyle style{.pixelSize = Pixels(label.fontSize, frame.scale),
                          .color = label.color,
                          .bold = label.bold,
                          .align = label.align,
                          .wrap = label.wrap,
                          .shrinkToFit = true};
    text_.DrawRich(label.text, style, area);
}

// Fills a rectangle, with rounded corners if asked, using only plain rectangle fills. The middle
// block and the end rows do not overlap, so a translucent colour is blended once per pixel.
void SdlRenderer::Fill(const SDL_Rect& area, Color color, int cornerRadius) {
    if (color.a <= 0 || area.w <= 0 || area.h <= 0)
        return;
    const SDL_Color ink = ToSdl(color);
    // The radius is limited to half the shorter side: 30 on a 100 by 20 area becomes 10, which
    // gives fully round ends.
    const int r = std::min({cornerRadius, area.w / 2, area.h / 2});
    if (r <= 0) {
        list_.Fill(area, ink);
        return;
    }
    list_.Fill({area.x, area.y + r, area.w, area.h - 2 * r}, ink);
    // The rounded ends, one pixel row at a time.
    for (int row = 0; row < r; ++row) {
        // The distance from the circle's centre line to the middle of the pixel row. For a radius
        // of 4, row 0 has 3.5, a half-width of about 1.94 and so an inset of 2, while row 3 has
        // 0.5 and an inset of 0.
        const float dy = r - row - 0.5f;
        const int inset =
            r - static_cast<int>(std::lround(std::sqrt(static_cast<float>(r * r) - dy * dy)));
        list_.Fill({area.x + inset, area.y + row, area.w - 2 * inset, 1}, ink);
        list_.Fill({area.x + inset, area.y + area.h - 1 - row, area.w - 2 * inset, 1}, ink);
    }
}

// The strips lie inside the area, so a caller who wants the line outside, as for the focus ring,
// enlarges the area first. They cross at the corners, where a translucent colour would be blended
// twice.
void SdlRenderer::Outline(const SDL_Rect& area, Color color, int thickness) {
    const SDL_Color ink = ToSdl(color);
    list_.Fill({area.x, area.y, area.w, thickness}, ink);
    list_.Fill({area.x, area.y + area.h - thickness, area.w, thickness}, ink);
    list_.Fill({area.x, area.y, thickness, area.h}, ink);
    list_.Fill({area.x + area.w - thickness, area.y, thickness, area.h}, ink);
}

}  // namespace engine
