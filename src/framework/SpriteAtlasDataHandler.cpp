/*
 * Reads an atlas description in two passes: the text is first flattened to one string per tag,
 * then the strings holding ".png" are taken as frame names and the one five tags further on as the
 * rectangle. Rectangles that convert are appended to the frame list, which the lookups scan from
 * the front. The pointers the lookups return lead into that vector, so adding further frames can
 * invalidate them.
 */
#include "framework/SpriteAtlasDataHandler.h"

#include <limits>
#include <optional>

#include "framework/TextNumbers.h"

namespace framework {

namespace {

// The text each tag carries: an opening tag the trimmed characters up to the next '<', a
// closing tag the text of the tag before it.
std::vector<std::string_view> tagTexts(std::string_view text) {
    // These are views into `text`, which must outlive them. For "<key>a.png</key><dict>" the
    // result is "a.png", "a.png" and an empty string.
    std::vector<std::string_view> texts;
    std::size_t at = text.find('<');
    while (at != std::string_view::npos) {
        const std::size_t end = text.find('>', at);
        // A tag that is never closed ends the scan; the texts gathered before it are kept.
        if (end == std::string_view::npos)
            break;
        const bool closing = end > at + 1 && text[at + 1] == '/';
        const std::size_t next = text.find('<', end);
        if (closing)
            texts.push_back(texts.empty() ? std::string_view{} : texts.back());
        else
            texts.push_back(trimmedText(text.substr(end + 1, next == std::string_view::npos
                                                                 ? std::string_view::npos
                                                                 : next - end - 1)));
        at = next;
    }
    return texts;
}

}  // namespace

void SpriteAtlasDataHandler::ParseWithLightWeightParser(std::string_view readText) {
    // Five tags on from a frame's name is the opening tag of the first entry's value: the
    // closing key, the frame's dict, the key "frame", its closing tag, then the string.
    constexpr std::size_t kNameToRectangle = 5;
    const auto texts = tagTexts(readText);
    for (std::size_t i = 1; i < texts.size(); ++i) {
        if (texts[i].find(".png") == std::string_view::npos)
            continue;
        // With a name at 7 the rectangle is at 12, and the loop goes on at 13.
        const std::size_t rectangle = i + kNameToRectangle;
        if (rectangle >= texts.size())
            return;
        // Only a part that is not a number stops the reading; a text that is not shaped as a
        // rectangle just leaves its frame out.
        if (ConvertAndAddToSpriteParamsList(texts[i], texts[rectangle]) == FrameReading::NotANumber)
            return;
        // The name's closing tag carries the name as well, and five tags on from it the string's
        // closing tag repeats the rectangle. Without this jump the frame would be added twice.
        i = rectangle;
    }
}

const LoadedSpriteDataParams* SpriteAtlasDataHandler::getLoadedSpriteData(
    std::string_view strfilename) const {
    for (const auto& frame : marrLoadedSpriteDataParams)
        if (frame._filename == strfilename)
            return &frame;
    return nullptr;
}

const LoadedSpriteDataParams* SpriteAtlasDataHandler::frameOrLog(
    const engine::Weak<SpriteAtlasDataHandler>& atlas, std::string_view name, engine::Log& log) {
    const SpriteAtlasDataHandler* handler = atlas.Get();
    const LoadedSpriteDataParams* frame = handler ? handler->getLoadedSpriteData(name) : nullptr;
    if (!frame)
        log.Warning("Sprite frame named " + std::string(name) + " unavailable");
    return frame;
}

SpriteAtlasDataHandler::FrameReading SpriteAtlasDataHandler::ConvertAndAddToSpriteParamsList(
    std::string_view strFileName, std::string_view strContentParams) {
    // {{x,y},{w,h}}
    if (strContentParams.size() < 4)
        return FrameReading::NotARectangle;
    // For "{{10,20},{30,40}}" this leaves "10,20},{30,40}}": the first '}' is at 5, and skipping 3
    // more characters, "},{", leaves "30,40}}".
    std::string_view rest = strContentParams.substr(2);
    const std::size_t xyEnd = rest.find('}');
    if (xyEnd == 0 || xyEnd == std::string_view::npos)
        return FrameReading::NotARectangle;
    const std::string_view xy = rest.substr(0, xyEnd);
    const std::size_t xEnd = xy.find(',');
    if (xEnd == 0 || xEnd == std::string_view::npos)
        return FrameReading::NotARectangle;
    // Beyond the end substr would throw. Exactly at the end it gives an empty text, which the
    // search for the comma below turns down.
    if (xyEnd + 3 > rest.size())
        return FrameReading::NotARectangle;
    rest = rest.substr(xyEnd + 3);
    const std::size_t wEnd = rest.find(',');
    if (wEnd == 0 || wEnd == std::string_view::npos || wEnd + 1 == rest.size())
        return FrameReading::NotARectangle;
    const std::string_view afterW = rest.substr(wEnd + 1);
    const std::size_t hEnd = afterW.find('}');
    if (hEnd == 0 || hEnd == std::string_view::npos)
        return FrameReading::NotARectangle;
    const auto x = numberIn<int>(xy.substr(0, xEnd));
    const auto y = numberIn<int>(xy.substr(xEnd + 1));
    const auto w = numberIn<int>(rest.substr(0, wEnd));
    const auto h = numberIn<int>(afterW.substr(0, hEnd));
    if (!x || !y || !w || !h)
        return FrameReading::NotANumber;
    // The bottom edge must be a number too.
    const long long bottom = static_cast<long long>(*y) + *h;
    if (bottom > std::numeric_limits<int>::max() || bottom < std::numeric_limits<int>::min())
        return FrameReading::NotANumber;
    // The bottom edge is counted down from the top: y 20 and height 40 give 60.
    marrLoadedSpriteDataParams.push_back({._filename = std::string(strFileName),
                                          ._iLeftPixel = *x,
                                          ._iBottomPixel = static_cast<int>(bottom),
                                          ._iWidth = *w,
                                          ._iHeight = *h});
    return FrameReading::Added;
}

}  // namespace framework
