// One frame's drawing, recorded before it reaches the SDL renderer. A window needs to draw again
// only when a frame differs from the last one it drew: comparing the two records tells that
// exactly, whatever in the scene changed, so a still screen costs no drawing at all.
// Textures are recorded by identity, with the colour and alpha they are drawn in; whatever makes
// a texture or changes its pixels says so (NotePixels), since a texture's identity alone does
// not show that (a texture made at a freed one's address, a picture refilled in place).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <SDL.h>

namespace engine {

class DrawList {
  public:
    explicit DrawList(SDL_Renderer& renderer) : renderer_(renderer) {}

    // For making textures; drawing goes through the record.
    SDL_Renderer& Renderer() const { return renderer_; }

    // Starts a new frame's record: drawing anywhere, nothing recorded yet.
    void Begin();
    void Clear(SDL_Color color);
    void Fill(const SDL_Rect& area, SDL_Color color);
    // Later drawing lands only inside `area`; none: anywhere.
    void SetClip(const std::optional<SDL_Rect>& area);
    const std::optional<SDL_Rect>& Clip() const { return clip_; }
    // The whole texture into `target`, in the colour and alpha modulation it has now.
    void Copy(SDL_Texture& texture, const SDL_Rect& target);
    // Triangles as SDL_RenderGeometry takes them; no indices: the vertices in threes.
    void Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                  std::span<const int> indices = {});
    // A texture was made or its pixels changed since the last replay.
    void NotePixels() { pixelsChanged_ = true; }

    // Whether replaying this record would draw anything other than the last replay drew.
    bool Changed() const;
    // Draws the record; later records are compared with it.
    void Replay();

  private:
    enum class Op { Clear, Fill, Clip, NoClip, Copy, Geometry };
    // Plain fields, so that two commands compare member by member.
    struct Command {
        Op op = Op::Fill;
        int x = 0, y = 0, w = 0, h = 0;    // Fill, Clip: the area; Copy: the target
        Uint8 r = 0, g = 0, b = 0, a = 0;  // Clear, Fill: the colour; Copy: the modulation
        SDL_Texture* texture = nullptr;    // Copy, Geometry
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Geometry
        bool operator==(const Command&) const = default;
    };
    struct Record {
        std::vector<Command> commands;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool operator==(const Record& other) const;
    };

    SDL_Renderer& renderer_;
    Record recording_;
    Record drawn_;
    bool everDrawn_ = false;
    bool pixelsChanged_ = false;
    std::optional<SDL_Rect> clip_;
};

}  // namespace engine
