/*
 * Measures, wraps and shrinks text, then records copies of its pictures on the draw list. Tagged
 * text is parsed into runs, laid out as lines of measured pieces, laid out again at smaller sizes
 * if asked, and then drawn piece by piece; a text field's line skips the layout. Both ways get
 * their textures from one cache, whose entries are marked as they are used. EndFrame relies on
 * those marks, so it belongs after the frame's last text.
 */
#include "engine/media/TextPainter.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace engine {

namespace {

// Clamps first, so a colour outside 0 to 1 cannot wrap round in the byte; the added half rounds to
// nearest: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Bold black "Hi" at 16 pixels gives "16b000000|Hi". Alpha is left out because Picture sets it on
// the texture at each request, so text that fades keeps one texture.
std::string CacheKey(const std::string& text, int pixelSize, bool bold, Color color) {
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "%d%c%02x%02x%02x|", pixelSize, bold ? 'b' : 'r',
                  Channel(color.r), Channel(color.g), Channel(color.b));
    return prefix + text;
}

}  // namespace

TextPainter::TextPainter(DrawList& list, std::filesystem::path fontFolder)
    : list_(list), fonts_(std::move(fontFolder)) {}

int TextPainter::Width(std::string_view text, int pixelSize, bool bold) {
    int w = 0;
    int h = 0;
    const std::string s(text);
    TTF_SizeUTF8(&fonts_.Get(pixelSize, bold), s.c_str(), &w, &h);
    return w;
}

int TextPainter::LineHeight(int pixelSize, bool bold) {
    return TTF_FontLineSkip(&fonts_.Get(pixelSize, bold));
}

// Null for empty text or when SDL fails; a failure is not stored, so the next request tries again.
// The pointer stays good while other entries are added, since the map never moves its elements,
// but not past the EndFrame that drops the entry.
const TextPainter::CachedText* TextPainter::Picture(const std::string& text, int pixelSize,
                                                    bool bold, Color color) {
    if (text.empty())
        return nullptr;
    const std::string key = CacheKey(text, pixelSize, bold, color);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        const SDL_Color ink{Channel(color.r), Channel(color.g), Channel(color.b), 255};
        SurfaceHandle surface(
            TTF_RenderUTF8_Blended(&fonts_.Get(pixelSize, bold), text.c_str(), ink));
        if (!surface)
            return nullptr;
        CachedText cached{
            TextureHandle(SDL_CreateTextureFromSurface(&list_.Renderer(), surface.get())),
            surface->w, surface->h};
        if (!cached.texture)
            return nullptr;
        list_.NotePixels();
        it = cache_.emplace(key, std::move(cached)).first;
    }
    it->second.used = true;
    SDL_SetTextureAlphaMod(it->second.texture.get(), Channel(color.a));
    return &it->second;
}

// Builds each word from one or more pieces and places it only when a space, a newline or the end
// of the text closes it. A change of style inside a word is therefore no place to break. The
// result has at least one line, even for no text.
std::vector<TextPainter::Line> TextPainter::Layout(const std::vector<TextRun>& runs,
                                                   const TextStyle& style, int maxWidth) {
    std::vector<Line> lines(1);
    int lineWidth = 0;
    Line word;
    int wordWidth = 0;
    int pendingSpace = 0;

    // A word goes on the current line unless it would cross the right edge of a line that
    // already holds something.
    auto commitWord = [&] {
        if (word.empty())
            return;
        int space = lines.back().empty() ? 0 : pendingSpace;
        // With maxWidth 100, a line at 60, a space of 5 and a word of 40 make 105, so the word
        // starts a new line and the space is dropped. A word wider than maxWidth stays whole on a
        // line of its own and sticks out.
        if (style.wrap && !lines.back().empty() && lineWidth + space + wordWidth > maxWidth) {
            lines.emplace_back();
            lineWidth = 0;
            space = 0;
        }
        // The gap becomes a piece without text, so that adding up piece widths gives the full line
        // width. Spaces at the start or end of a line never get here and so do not shift centred
        // or right-aligned text.
        if (space > 0)
            lines.back().push_back({"", {}, false, space});
        lineWidth += space + wordWidth;
        for (Piece& p : word) lines.back().push_back(std::move(p));
        word.clear();
        wordWidth = 0;
        pendingSpace = 0;
    };

    for (const TextRun& run : runs) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            const char c = run.text[i];
            if (c == '\n') {
                // The finished word goes first, as it may itself wrap, and only then does the
                // newline open another line. A newline at the very end leaves an empty line that
                // still counts towards the height.
                commitWord();
                lines.emplace_back();
                lineWidth = 0;
                pendingSpace = 0;
                ++i;
            } else if (c == ' ') {
                const std::size_t end = run.text.find_first_not_of(' ', i);
                const std::size_t stop = end == std::string::npos ? run.text.size() : end;
                commitWord();
                // Added rather than assigned, since spaces may continue from one run into the
                // next, each measured in its own run's weight.
                pendingSpace += Width(std::string(stop - i, ' '), style.pixelSize, run.bold);
                i = stop;
            } else {
                const std::size_t end = run.text.find_first_of(" \n", i);
                const std::size_t stop = end == std::string::npos ? run.text.size() : end;
                Piece piece{run.text.substr(i, stop - i), run.color, run.bold, 0};
                piece.width = Width(piece.text, style.pixelSize, run.bold);
                wordWidth += piece.width;
                word.push_back(std::move(piece));
                i = stop;
            }
        }
    }
    commitWord();
    return lines;
}

bool TextPainter::Fits(const std::vector<Line>& lines, const TextStyle& style,
                       const SDL_Rect& area) {
    if (LineHeight(style.pixelSize, style.bold) * static_cast<int>(lines.size()) > area.h)
        return false;
    for (const Line& line : lines) {
        int width = 0;
        for (const Piece& p : line) width += p.width;
        if (width > area.w)
            return false;
    }
    return true;
}

void TextPainter::DrawRich(std::string_view text, const TextStyle& asked, const SDL_Rect& area) {
    // Smaller than this, text is no longer read at a glance.
    constexpr int kSmallestPixelSize = 10;
    const auto runs = ParseRichText(text, asked.color, asked.bold);
    TextStyle style = asked;
    auto lines = Layout(runs, style, area.w);
    // Each pass takes a tenth off, rounded down: 16, 14, 12, 10. At the smallest size the loop
    // ends even if the text still does not fit.
    while (style.shrinkToFit && style.pixelSize > kSmallestPixelSize && !Fits(lines, style, area)) {
        style.pixelSize = std::max(kSmallestPixelSize, style.pixelSize * 9 / 10);
        lines = Layout(runs, style, area.w);
    }
    const int lineHeight = LineHeight(style.pixelSize, style.bold);
    // Text taller than the area gives a negative offset and sticks out equally above and below.
    int y = area.y + (area.h - lineHeight * static_cast<int>(lines.size())) / 2;
    for (const Line& line : lines) {
        int width = 0;
        for (const Piece& p : line) width += p.width;
        int x = area.x;
        if (style.align == TextAlign::Center)
            x += (area.w - width) / 2;
        else if (style.align == TextAlign::Right)
            x += area.w - width;
        for (const Piece& p : line) {
            // Space pieces have no text and so no picture; they only move x on, as does a piece
            // whose picture could not be made.
            if (const CachedText* picture = Picture(p.text, style.pixelSize, p.bold, p.color)) {
                const SDL_Rect target{x, y, picture->width, picture->height};
                list_.Copy(*picture->texture, target);
            }
            x += p.width;
        }
        y += lineHeight;
    }
}

int TextPainter::DrawLine(std::string_view text, const TextStyle& style, const SDL_Rect& area) {
    const std::string line(text);
    const int width = Width(line, style.pixelSize, style.bold);
    // In an area from x 10, 100 wide, a line of 130 starts at -20, so that its end meets the right
    // edge at 110.
    const int x = width <= area.w ? area.x : area.x + area.w - width;
    if (const CachedText* picture = Picture(line, style.pixelSize, style.bold, style.color)) {
        const SDL_Rect target{x, area.y + (area.h - picture->height) / 2, picture->width,
                              picture->height};
        // Within the caller's clip, if any, and back to it afterwards.
        const std::optional<SDL_Rect> outer = list_.Clip();
        SDL_Rect clip = area;
        // Nothing of the area is visible, so the line is not recorded; the clip has not been
        // touched yet and the caret position is still returned.
        if (outer && !SDL_IntersectRect(&area, &*outer, &clip))
            return x + width;
        list_.SetClip(clip);
        list_.Copy(*picture->texture, target);
        list_.SetClip(outer);
    }
    return x + width;
}

void TextPainter::EndFrame() {
    // Dropping comes before clearing the marks; the other way round, every entry would look unused
    // and the cache would be emptied each frame.
    std::erase_if(cache_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [key, cached] : cache_) cached.used = false;
}

}  // namespace engine
