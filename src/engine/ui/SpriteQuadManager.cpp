/*
 * Keeps quads in a vector of reusable slots and rebuilds one vertex list from them on each update.
 * Handles are resolved through Find, which the getters and setters share, so a stale handle never
 * reaches another quad's slot. An update steps animations, drops quads whose object is gone,
 * re-sorts if the order is marked dirty, writes the corners and finally runs completion handlers.
 * Changes made between updates therefore show in the mesh only after the next one.
 */
#include "engine/ui/SpriteQuadManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

std::uint8_t Channel(float v) {
    // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128. The clamp keeps the result
    // within a byte.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::array<std::uint8_t, 4> Packed(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

}  // namespace

UvRect SpriteQuadManager::ToUv(PixelRect rect) const {
    const float w = def_.textureSize.x;
    const float h = def_.textureSize.y;
    // Without a usable size there is nothing to divide by, and the default rectangle covers the
    // whole texture.
    if (w <= 0 || h <= 0)
        return {};
    // Pixel rows count from the top and texture coordinates from the bottom, so the rectangle's
    // lower edge gives the origin. In a 256 by 128 texture, left 64, top 32, width 64, height 32
    // gives origin (0.25, 0.5) and size (0.25, 0.25).
    return {{rect.left / w, 1 - static_cast<float>(rect.top + rect.height) / h},
            {rect.width / w, rect.height / h}};
}

SpriteQuad SpriteQuadManager::AddQuad(SceneObject& object, PixelRect rect) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken only now, because emplace_back above may move all the slots.
    Slot& slot = slots_[index];
    // Survives the reset of the slot. The first quad in a slot gets generation 1, as 0 means no
    // quad.
    const std::uint32_t generation = slot.generation + 1;
    slot = Slot{};
    slot.generation = generation;
    slot.used = true;
    slot.object = &object;
    slot.objectHandle = object.Handle();
    slot.size = {static_cast<float>(rect.width), static_cast<float>(rect.height)};
    slot.uv = ToUv(rect);
    slot.sequence = nextSequence_++;
    ++used_;
    orderDirty_ = true;
    return {index, generation};
}

void SpriteQuadManager::RemoveQuad(SpriteQuad quad) {
    Slot* slot = Find(quad);
    if (!slot)
        return;
    // The reset drops the animations, the handler and the object link, but the generation must be
    // kept so that the next AddQuad counts on from it and old handles stay dead.
    const std::uint32_t generation = slot->generation;
    *slot = Slot{};
    slot->generation = generation;
    freeSlots_.push_back(quad.index);
    --used_;
    // The draw order still lists this slot until it is rebuilt, which Update does before it reads
    // the order.
    orderDirty_ = true;
}

bool SpriteQuadManager::Has(SpriteQuad quad) const {
    return Find(quad) != nullptr;
}

SpriteQuadManager::Slot* SpriteQuadManager::Find(SpriteQuad quad) {
    return const_cast<Slot*>(std::as_const(*this).Find(quad));
}

const SpriteQuadManager::Slot* SpriteQuadManager::Find(SpriteQuad quad) const {
    if (!quad || quad.index >= slots_.size())
        return nullptr;
    const Slot& slot = slots_[quad.index];
    // Both tests matter: a freed slot keeps its last generation, and a reused one is in use under
    // a newer generation.
    return slot.used && slot.generation == quad.generation ? &slot : nullptr;
}

Vec2 SpriteQuadManager::Size(SpriteQuad quad) const {
    return Field(quad, &Slot::size);
}

void SpriteQuadManager::SetSize(SpriteQuad quad, Vec2 size) {
    SetField(quad, &Slot::size, size);
}

Vec3 SpriteQuadManager::Offset(SpriteQuad quad) const {
    return Field(quad, &Slot::offset);
}

void SpriteQuadManager::SetOffset(SpriteQuad quad, Vec3 offset) {
    SetField(quad, &Slot::offset, offset);
}

int SpriteQuadManager::Layer(SpriteQuad quad) const {
    return Field(quad, &Slot::layer);
}

void SpriteQuadManager::SetLayer(SpriteQuad quad, int layer) {
    Slot* slot = Find(quad);
    if (!slot || slot->layer == layer)
        return;
    slot->layer = layer;
    orderDirty_ = true;
}

bool SpriteQuadManager::Hidden(SpriteQuad quad) const {
    return Field(quad, &Slot::hidden);
}

void SpriteQuadManager::SetHidden(SpriteQuad quad, bool hidden) {
    SetField(quad, &Slot::hidden, hidden);
}

Color SpriteQuadManager::GetColor(SpriteQuad quad) const {
    return Field(quad, &Slot::color);
}

void SpriteQuadManager::SetColor(SpriteQuad quad, Color color) {
    SetField(quad, &Slot::color, color);
    // The packed copy is what the mesh vertices take, so the two must change together.
    SetField(quad, &Slot::packedColor, Packed(color));
}

UvRect SpriteQuadManager::Uv(SpriteQuad quad) const {
    return Field(quad, &Slot::uv);
}

void SpriteQuadManager::SetUv(SpriteQuad quad, UvRect uv) {
    SetField(quad, &Slot::uv, uv);
}

void SpriteQuadManager::AddAnimation(SpriteQuad quad, QuadAnimation animation) {
    if (Slot* slot = Find(quad))
        slot->animations.push_back(std::move(animation));
}

bool SpriteQuadManager::Play(SpriteQuad quad, std::string_view name) {
    Slot* slot = Find(quad);
    if (!slot)
        return false;
    const auto& animations = slot->animations;
    // Searching from the back makes the latest of several animations with one name win.
    const auto found = std::find_if(animations.rbegin(), animations.rend(),
                                    [name](const QuadAnimation& a) { return a.name == name; });
    if (found == animations.rend())
        return false;
    // Turns the reverse iterator into a forward index: for the last of three animations the
    // distance to rend is 3, giving 2.
    slot->playing = static_cast<int>(std::distance(found, animations.rend()) - 1);
    slot->frame = 0;
    slot->elapsed = 0;
    slot->passesLeft = found->loopCycles;
    // Shows the first frame at once instead of after one frame time; an animation without frames
    // leaves the picture as it was.
    if (!found->frames.empty())
        slot->uv = found->frames.front();
    return true;
}

std::string_view SpriteQuadManager::Playing(SpriteQuad quad) const {
    const Slot* slot = Find(quad);
    if (!slot || slot->playing < 0)
        return {};
    return slot->animations[static_cast<std::size_t>(slot->playing)].name;
}

void SpriteQuadManager::SetCompletion(SpriteQuad quad, std::function<void()> onEnd) {
    // The handler belongs to the quad, not to one animation: it stays through later calls of Play
    // until replaced.
    if (Slot* slot = Find(quad))
        slot->onEnd = std::move(onEnd);
}

bool SpriteQuadManager::Step(Slot& slot, float seconds) {
    const QuadAnimation& animation = slot.animations[static_cast<std::size_t>(slot.playing)];
    const int count = static_cast<int>(animation.frames.size());
    if (animation.fps <= 0 || count == 0)
        return false;
    const float perFrame = 1.0f / static_cast<float>(animation.fps);
    slot.elapsed += seconds;
    // A long step may cross several frames, and the remainder carries over: at 10 frames a second,
    // 0.25 s advances two frames and leaves about 0.05 s.
    while (slot.elapsed >= perFrame) {
        slot.elapsed -= perFrame;
        if (slot.frame + 1 < count) {
            ++slot.frame;
        } else if (slot.passesLeft != 0) {
            if (slot.passesLeft > 0)
                --slot.passesLeft;
            slot.frame = 0;
        } else {
            slot.playing = -1;
            // Returns before the texture rectangle is written, which keeps the last frame on show.
            return true;
        }
        slot.uv = animation.frames[static_cast<std::size_t>(slot.frame)];
    }
    return false;
}

void SpriteQuadManager::SortIfNeeded() {
    if (!orderDirty_)
        return;
    orderDirty_ = false;
    drawOrder_.clear();
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].used)
            drawOrder_.push_back(i);
    std::sort(drawOrder_.begin(), drawOrder_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Slot& x = slots_[a];
        const Slot& y = slots_[b];
        // Sequence numbers are unique, so no two quads compare equal and std::sort, which is not
        // stable, still gives one fixed order.
        return x.layer != y.layer ? x.layer < y.layer : x.sequence < y.sequence;
    });
}

void SpriteQuadManager::AppendCorners(const Slot& slot) {
    // The object's axes carry its scale and rotation; the corners are offsets along them.
    const Transform& transform = slot.object->GetTransform();
    const Vec3 scale = transform.LossyScale();
    const Quaternion rotation = transform.Rotation();
    const Vec3 origin = transform.Position();
    const Vec3 xAxis = rotation.Rotate({scale.x, 0, 0});
    const Vec3 yAxis = rotation.Rotate({0, scale.y, 0});
    const Vec3 centre = origin + xAxis * slot.offset.x + yAxis * slot.offset.y;
    const Vec3 halfX = xAxis * (slot.size.x * 0.5f);
    const Vec3 halfY = yAxis * (slot.size.y * 0.5f);
    const float u0 = slot.uv.origin.x;
    const float u1 = slot.uv.origin.x + slot.uv.size.x;
    // Flips v for the mesh: an origin y of 0.5 with height 0.25 gives 0.5 at the bottom edge and
    // 0.25 at the top.
    const float vBottom = 1 - slot.uv.origin.y;
    const float vTop = 1 - (slot.uv.origin.y + slot.uv.size.y);
    const Vec3 bl = centre - halfX - halfY;
    const Vec3 br = centre + halfX - halfY;
    const Vec3 tr = centre + halfX + halfY;
    const Vec3 tl = centre - halfX + halfY;
    mesh_.push_back({bl.XY(), {u0, vBottom}, slot.packedColor});
    mesh_.push_back({br.XY(), {u1, vBottom}, slot.packedColor});
    mesh_.push_back({tr.XY(), {u1, vTop}, slot.packedColor});
    mesh_.push_back({tl.XY(), {u0, vTop}, slot.packedColor});
}

void SpriteQuadManager::Update(float seconds) {
    // Completion handlers may add and remove quads: they run once the pass is over.
    std::vector<std::function<void()>> ended;
    std::vector<SpriteQuad> orphaned;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (!slot.used)
            continue;
        if (slot.objectHandle.Empty()) {
            // Only noted here and removed after the loop, so slots are not reset during the scan.
            orphaned.push_back({i, slot.generation});
            continue;
        }
        // The handler is copied, so it can still be called if an earlier handler removes the quad
        // or replaces its completion.
        if (slot.playing >= 0 && Step(slot, seconds) && slot.onEnd)
            ended.push_back(slot.onEnd);
    }
    // Must precede the mesh loop, which follows each slot's raw object pointer; a quad whose
    // object is gone has to be out of the draw order by then.
    for (SpriteQuad quad : orphaned) RemoveQuad(quad);
    SortIfNeeded();
    mesh_.clear();
    for (std::uint32_t index : drawOrder_) {
        const Slot& slot = slots_[index];
        if (!slot.hidden && slot.object->ActiveInHierarchy())
            AppendCorners(slot);
    }
    // The mesh is complete by now, so a handler that adds quads and makes the slots move disturbs
    // no loop above.
    for (const auto& onEnd : ended) onEnd();
}

void SpriteQuadManager::OnCreate() {
    if (def_.textureSize.x > 0 && def_.textureSize.y > 0)
        return;
    // A failed lookup leaves the size unset, and ToUv then answers the whole texture for every
    // rectangle.
    if (const auto size = GetRuntime().GetService<Resources>().PictureSize(def_.texture))
        def_.textureSize = *size;
    else
        GetRuntime().GetLog().Warning("No picture size for the sprite batch of " + def_.texture);
}

void SpriteQuadManager::OnAfterUpdate() {
    Update(GetRuntime().GetClock().DeltaTime());
}

}  // namespace engine
