// Draws text with SDL_ttf: tagged labels wrapped into their rectangle, and single lines for text
// fields. Each styled piece of text becomes a texture, kept while it is drawn every frame and
// dropped after a frame in which it was not.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/media/DrawList.h"
#include "engine/media/FontCache.h"
#include "engine/media/SdlHandles.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace engine {

struct TextStyle {
    int pixelSize = 16;
    Color color = Color::Black();
    bool bold = false;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    // Drawn smaller, down to a legible size, when it would not fit its area: a long name or
    // answer stays inside its rectangle instead of spilling over what lies beside it.
    bool shrinkToFit = false;
};

class TextPainter {
  public:
    // Draws into `list`; each text picture made is noted on it.
    TextPainter(DrawList& list, std::filesystem::path fontFolder);

    // Tagged text inside `area` (SDL pixels, top-left origin), centred vertically. Shrinking
    // to fit lays the text out again at smaller sizes: a few passes for an overlong text only.
    void DrawRich(std::string_view text, const TextStyle& style, const SDL_Rect& area);
    // One plain line, left-aligned and centred vertically, clipped to `area`; when it is wider
    // than the area its end stays in view. Returns the x of the line's end (for a caret).
    int DrawLine(std::string_view text, const TextStyle& style, const SDL_Rect& area);
    // The height of one line at this size.
    int LineHeight(int pixelSize, bool bold);

    void EndFrame();

  private:
    struct Piece {
        std::string text;  // empty for a space run, which only advances
        Color color;
        bool bold = false;
        int width = 0;
    };
    using Line = std::vector<Piece>;
    struct CachedText {
        TextureHandle texture;
        int width = 0;
        int height = 0;
        bool used = false;
    };

    std::vector<Line> Layout(const std::vector<TextRun>& runs, const TextStyle& style,
                             int maxWidth);
    int Width(std::string_view text, int pixelSize, bool bold);
    bool Fits(const std::vector<Line>& lines, const TextStyle& style, const SDL_Rect& area);
    const CachedText* Picture(const std::string& text, int pixelSize, bool bold, Color color);

    DrawList& list_;
    FontCache fonts_;
    std::unordered_map<std::string, CachedText> cache_;
};

}  // namespace engine
