// Many textured quads cut from one texture, drawn together: one material (the texture and its
// size) and one mesh for all of them, which a drawing backend draws in a single call. Each quad
// is attached to a scene object and follows it: after every frame's updates the manager steps
// the quads' frame animations and places every shown quad by its object's position, rotation
// and scale, in draw-layer order. A quad whose object is gone is removed then; quads of inactive
// objects are not drawn.
//
// Cost per frame: one pass over the quads, two rotations each; re-sorting happens only after a
// quad was added, removed or moved to another layer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/ui/SpriteQuad.h"

namespace engine {

class SceneObject;

struct SpriteQuadManagerDef {
    std::string texture;   // picture resource name ("zador/buttons")
    Vec2 textureSize;      // its size in pixels; zero: read from the picture as the batch is made
    int sortingOrder = 0;  // among the world's other quads, as QuadRenderer's
};

class SpriteQuadManager : public Component {
  public:
    // One corner in the shared mesh: world x and y, texture coordinates with v growing
    // downwards (as drawing backends take them) and the colour in 0-255 channels.
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        std::array<std::uint8_t, 4> color;
    };

    explicit SpriteQuadManager(SpriteQuadManagerDef def) : def_(std::move(def)) {}

    const std::string& Texture() const { return def_.texture; }
    Vec2 TextureSize() const { return def_.textureSize; }
    int SortingOrder() const { return def_.sortingOrder; }
    UvRect ToUv(PixelRect rect) const;

    // A quad on `object` showing `rect`; its size starts as the rectangle's pixel size.
    SpriteQuad AddQuad(SceneObject& object, PixelRect rect);
    // Does nothing for a quad that is already gone.
    void RemoveQuad(SpriteQuad quad);
    bool Has(SpriteQuad quad) const;
    std::size_t QuadCount() const { return used_; }

    // The setters do nothing, and the getters answer defaults, for a quad that is gone.
    Vec2 Size(SpriteQuad quad) const;
    // Width and height in the object's XY plane, before its scale.
    void SetSize(SpriteQuad quad, Vec2 size);
    Vec3 Offset(SpriteQuad quad) const;
    // The quad's centre in the object's own frame.
    void SetOffset(SpriteQuad quad, Vec3 offset);
    int Layer(SpriteQuad quad) const;
    // Higher layers are drawn over lower ones; within a layer, older quads first.
    void SetLayer(SpriteQuad quad, int layer);
    bool Hidden(SpriteQuad quad) const;
    void SetHidden(SpriteQuad quad, bool hidden);
    Color GetColor(SpriteQuad quad) const;
    void SetColor(SpriteQuad quad, Color color);
    UvRect Uv(SpriteQuad quad) const;
    void SetUv(SpriteQuad quad, UvRect uv);

    void AddAnimation(SpriteQuad quad, QuadAnimation animation);
    // Starts the last attached animation of that name on its first frame; false when there is
    // none. Another animation playing on the quad stops.
    bool Play(SpriteQuad quad, std::string_view name);
    // The name of the animation playing, or "".
    std::string_view Playing(SpriteQuad quad) const;
    // Called when an animation that is not endless has played its passes; it stays on its last
    // frame.
    void SetCompletion(SpriteQuad quad, std::function<void()> onEnd);

    // Steps the animations by `seconds` and rebuilds the mesh.
    void Update(float seconds);
    // Four corners per drawn quad (bottom left, bottom right, top right, top left), in drawing
    // order, as of the last Update.
    const std::vector<Vertex>& Mesh() const { return mesh_; }

  protected:
    void OnCreate() override;
    void OnAfterUpdate() override;

  private:
    struct Slot {
        std::uint32_t generation = 0;
        bool used = false;
        bool hidden = false;
        int layer = 0;
        SceneObject* object = nullptr;
        Weak<SceneObject> objectHandle;
        Vec2 size;
        Vec3 offset;
        Color color;
        std::array<std::uint8_t, 4> packedColor{255, 255, 255, 255};
        UvRect uv;
        std::uint64_t sequence = 0;  // creation order, for a stable draw order
        std::vector<QuadAnimation> animations;
        int playing = -1;  // index in `animations`
        int frame = 0;
        int passesLeft = 0;
        float elapsed = 0;
        std::function<void()> onEnd;
    };

    Slot* Find(SpriteQuad quad);
    const Slot* Find(SpriteQuad quad) const;
    // A member of the quad's slot; its default for a quad that is gone.
    template <class T>
    T Field(SpriteQuad quad, T Slot::*member) const {
        const Slot* slot = Find(quad);
        return slot ? slot->*member : Slot{}.*member;
    }
    template <class T>
    void SetField(SpriteQuad quad, T Slot::*member, T value) {
        if (Slot* slot = Find(quad))
            slot->*member = std::move(value);
    }
    // Advances the quad's animation; true when it has just ended.
    static bool Step(Slot& slot, float seconds);
    void SortIfNeeded();
    void AppendCorners(const Slot& slot);

    SpriteQuadManagerDef def_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> drawOrder_;
    std::vector<Vertex> mesh_;
    std::size_t used_ = 0;
    std::uint64_t nextSequence_ = 0;
    bool orderDirty_ = false;
};

}  // namespace engine
