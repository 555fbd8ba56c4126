/*
 * Records a frame's drawing as plain commands, compares it with the frame last drawn, and sends it
 * to SDL on request. Begin opens a frame, the drawing calls append to the record, Changed tells
 * whether it is worth drawing, and Replay draws it and keeps it for the next comparison. Vertices
 * and indices of all geometry share two arrays, into which the commands hold offsets. Textures are
 * held by bare pointer, so they must live until the replay.
 */
#include "engine/media/DrawList.h"

#include <cstring>  // memcmp: vertices compared byte for byte

namespace engine {

// Whole vertices, no padding: equal bytes are equal vertices.
static_assert(sizeof(SDL_Vertex) == 2 * sizeof(SDL_FPoint) + sizeof(SDL_Color));

// SDL_Vertex has no comparison of its own, hence memcmp; it is skipped for empty arrays, whose
// data pointer may be null.
bool DrawList::Record::operator==(const Record& other) const {
    return commands == other.commands && indices == other.indices &&
           vertices.size() == other.vertices.size() &&
           (vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(),
                                            vertices.size() * sizeof(SDL_Vertex)) == 0);
}

// The last drawn record stays for comparison, and so does a noted pixel change: a frame recorded
// but not replayed must not lose it.
void DrawList::Begin() {
    recording_.commands.clear();
    recording_.vertices.clear();
    recording_.indices.clear();
    clip_.reset();
}

void DrawList::Clear(SDL_Color color) {
    recording_.commands.push_back(
        {.op = Op::Clear, .r = color.r, .g = color.g, .b = color.b, .a = color.a});
}

void DrawList::Fill(const SDL_Rect& area, SDL_Color color) {
    recording_.commands.push_back({.op = Op::Fill,
                                   .x = area.x,
                                   .y = area.y,
                                   .w = area.w,
                                   .h = area.h,
                                   .r = color.r,
                                   .g = color.g,
                                   .b = color.b,
                                   .a = color.a});
}

void DrawList::SetClip(const std::optional<SDL_Rect>& area) {
    clip_ = area;
    if (area)
        recording_.commands.push_back(
            {.op = Op::Clip, .x = area->x, .y = area->y, .w = area->w, .h = area->h});
    else
        recording_.commands.push_back({.op = Op::NoClip});
}

void DrawList::Copy(SDL_Texture& texture, const SDL_Rect& target) {
    Command command{.op = Op::Copy,
                    .x = target.x,
                    .y = target.y,
                    .w = target.w,
                    .h = target.h,
                    .texture = &texture};
    // The modulation belongs to the texture and may be set anew for a later copy in the same
    // frame, so its value now is stored with the command and set again in the replay.
    SDL_GetTextureColorMod(&texture, &command.r, &command.g, &command.b);
    SDL_GetTextureAlphaMod(&texture, &command.a);
    recording_.commands.push_back(command);
}

void DrawList::Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                        std::span<const int> indices) {
    if (vertices.empty())
        return;
    // Offsets are taken before the vertices are appended, and stay right when the arrays move as
    // they grow: after 6 vertices, the next triangle has firstVertex 6.
    recording_.commands.push_back({.op = Op::Geometry,
                                   .texture = texture,
                                   .firstVertex = static_cast<int>(recording_.vertices.size()),
                                   .vertexCount = static_cast<int>(vertices.size()),
                                   .firstIndex = static_cast<int>(recording_.indices.size()),
                                   .indexCount = static_cast<int>(indices.size())});
    recording_.vertices.insert(recording_.vertices.end(), vertices.begin(), vertices.end());
    recording_.indices.insert(recording_.indices.end(), indices.begin(), indices.end());
}

bool DrawList::Changed() const {
    // The first frame counts as changed even when its record is empty, like the empty drawn_.
    return !everDrawn_ || pixelsChanged_ || !(recording_ == drawn_);
}

void DrawList::Replay() {
    for (const Command& c : recording_.commands) {
        const SDL_Rect area{c.x, c.y, c.w, c.h};
        switch (c.op) {
            case Op::Clear:
                SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderClear(&renderer_);
                break;
            case Op::Fill:
                SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(&renderer_, &area);
                break;
            case Op::Clip:
                SDL_RenderSetClipRect(&renderer_, &area);
                break;
            case Op::NoClip:
                SDL_RenderSetClipRect(&renderer_, nullptr);
                break;
            case Op::Copy:
                SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(c.texture, c.a);
                SDL_RenderCopy(&renderer_, c.texture, nullptr, &area);
                break;
            case Op::Geometry:
                // SDL gets a pointer to this command's first vertex, so its indices count from 0
                // there, as the caller passed them. Geometry records no empty vertex list, so that
                // element exists.
                SDL_RenderGeometry(
                    &renderer_, c.texture, &recording_.vertices[c.firstVertex], c.vertexCount,
                    c.indexCount > 0 ? &recording_.indices[c.firstIndex] : nullptr, c.indexCount);
                break;
        }
    }
    // A clip left set by the last command would otherwise stay on the renderer after the replay.
    SDL_RenderSetClipRect(&renderer_, nullptr);
    // Swapping keeps both records' memory for reuse. It leaves the older frame in recording_, so
    // Begin must come before the next frame is recorded.
    std::swap(recording_, drawn_);
    everDrawn_ = true;
    pixelsChanged_ = false;
}

}  // namespace engine
