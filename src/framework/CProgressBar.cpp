/*
 * Draws a bar as up to two sprite quads: an optional slot and, one layer above it, a fill cut from
 * its atlas frame in proportion to the percentage. setPercentage() is the centre of the class: it
 * discards the fill quad and builds a new one, and the setters for direction, anchor and
 * visibility call it to show their change. The slot is built once during init() and afterwards
 * only shown, hidden or removed. Both quads belong to the manager, and the bar keeps just their
 * handles.
 */
#include "framework/CProgressBar.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "framework/AtlasPlacement.h"

namespace framework {

CProgressBar& CProgressBar::create(engine::Scene& scene,
                                   engine::Weak<engine::SpriteQuadManager> quadManager,
                                   engine::Weak<SpriteAtlasDataHandler> spriteAtlasDataHandler,
                                   std::string fileName, int zOrder) {
    auto& bar = scene.CreateObject("ProgressBar").AddComponent<CProgressBar>();
    bar.init(std::move(quadManager), std::move(spriteAtlasDataHandler), std::move(fileName),
             zOrder);
    return bar;
}

CProgressBar& CProgressBar::create(engine::Scene& scene,
                                   engine::Weak<engine::SpriteQuadManager> quadManager,
                                   engine::Weak<SpriteAtlasDataHandler> spriteAtlasDataHandler,
                                   std::string fileName, int zOrder, ProgressType progressType) {
    CProgressBar& bar = create(scene, std::move(quadManager), std::move(spriteAtlasDataHandler),
                               std::move(fileName), zOrder);
    bar._ProgressType = progressType;
    return bar;
}

void CProgressBar::init(engine::Weak<engine::SpriteQuadManager> quadManager,
                        engine::Weak<SpriteAtlasDataHandler> spriteAtlasDataHandler,
                        std::string fileName, int zOrder) {
    mSpriteManager = std::move(quadManager);
    _spriteAtlasDataHandler = std::move(spriteAtlasDataHandler);
    _progressBarFillName = std::move(fileName);
    _zOrder = zOrder;
    // The stored manager, atlas, name and layer are all used by this call, so it comes last.
    init();
}

void CProgressBar::init() {
    // Tells OnStart() that the set-up is done; a bar placed in a scene arrives there with the flag
    // still false.
    _isInit = true;
    createProgressBarEmpty();
    setPercentage(_percentage);
}

void CProgressBar::OnStart() {
    if (!_isInit)
        init();
}

const LoadedSpriteDataParams* CProgressBar::getSpriteDataParamWithName(
    std::string_view p_filename) {
    return SpriteAtlasDataHandler::frameOrLog(_spriteAtlasDataHandler, p_filename,
                                              GetRuntime().GetLog());
}

// The handle is emptied in every case, so calling this again for the same quad does nothing.
void CProgressBar::removeQuad(engine::SpriteQuad& quad) {
    if (engine::SpriteQuadManager* manager = mSpriteManager.Get(); manager && quad) {
        manager->SetHidden(quad, false);
        manager->RemoveQuad(quad);
    }
    quad = {};
}

void CProgressBar::setPercentage(float _percent) {
    // Comes before the visibility test, so a percentage set on a hidden bar leaves it without a
    // fill quad until it is shown.
    removeQuad(_progressBarFill);
    // Out-of-range input is limited, not rejected: 130 is kept as 100 and -5 as 0.
    _percentage = std::clamp(_percent, 0.0f, 100.0f);
    if (!_isVisible)
        return;
    engine::SpriteQuadManager* manager = mSpriteManager.Get();
    const LoadedSpriteDataParams* frame = getSpriteDataParamWithName(_progressBarFillName);
    if (!manager || !frame)
        return;
    const float k = mfInversePTMRatio;
    const float f = _percentage / 100;
    // The empty share. It scales the shift along the fill direction, which therefore shrinks to
    // nothing as the bar fills up.
    const float r = (100 - _percentage) / 100;
    const float ax = _anchorPoint.x;
    const float ay = _anchorPoint.y;
    const int left = frame->_iLeftPixel;
    const int bottom = frame->_iBottomPixel;
    const int w = frame->_iWidth;
    const int h = frame->_iHeight;
    // Cut down to whole pixels: 33 percent of a 50 pixel frame shows 16, not 16.5.
    const int filledW = static_cast<int>(f * static_cast<float>(w));
    const int filledH = static_cast<int>(f * static_cast<float>(h));
    engine::Vec3 offset;
    // Left, bottom (from the texture's top), width and height of the part shown.
    int partLeft = left;
    int partBottom = bottom;
    int partW = w;
    int partH = h;
    // The type picks which part of the picture is shown, while the anchor decides where that part
    // is placed.
    switch (_ProgressType) {
        case ProgressType::BottomToTop:
        case ProgressType::TopToBottom:
            // Anchor y = 1 holds the bottom edge still. At 25 percent of a 100 pixel height the
            // centre moves by -37.5 pixels, so the fill spans -50 to -25; y = 0 holds the top
            // edge, and 0.5 keeps the fill centred.
            offset = {k * (0.5f - ax) * static_cast<float>(w),
                      k * r * (0.5f - ay) * static_cast<float>(h), 0};
            partH = filledH;
            // Keeps the top rows of the picture instead of the bottom ones. With bottom 200,
            // height 100 and 25 rows filled, the part's bottom becomes 125 and its rows are 100 to
            // 125.
            if (_ProgressType == ProgressType::TopToBottom)
                partBottom = bottom - h + filledH;
            break;
        case ProgressType::LeftToRight:
        case ProgressType::RightToLeft:
            // The sign is the reverse of the vertical case: anchor x = 0 holds the left edge and x
            // = 1 the right edge.
            offset = {k * r * (ax - 0.5f) * static_cast<float>(w),
                      k * (0.5f - ay) * static_cast<float>(h), 0};
            partW = filledW;
            // Keeps the right-hand columns: with left 10, width 100 and 25 columns filled, the
            // part starts at 85.
            if (_ProgressType == ProgressType::RightToLeft)
                partLeft = left + w - filledW;
            break;
    }
    _progressBarFill = manager->AddQuad(Object(), {partLeft, partBottom - partH, partW, partH});
    manager->SetOffset(_progressBarFill, offset);
    manager->SetSize(_progressBarFill, {static_cast<float>(partW) * k * mfScale.x,
                                        static_cast<float>(partH) * k * mfScale.y});
    manager->SetLayer(_progressBarFill, _zOrder + 1);
}

// A bar without a slot name simply has no slot, and nothing is looked up for it.
void CProgressBar::createProgressBarEmpty() {
    removeQuad(_progressBarSlot);
    if (_progressBarSlotName.empty())
        return;
    engine::SpriteQuadManager* manager = mSpriteManager.Get();
    const LoadedSpriteDataParams* frame = getSpriteDataParamWithName(_progressBarSlotName);
    if (!manager || !frame)
        return;
    _progressBarSlot = manager->AddQuad(Object(), frame->pixelRect());
    manager->SetSize(_progressBarSlot,
                     {static_cast<float>(frame->_iWidth) * mfInversePTMRatio * mfScale.x,
                      static_cast<float>(frame->_iHeight) * mfInversePTMRatio * mfScale.y});
    manager->SetLayer(_progressBarSlot, _zOrder);
    // Unlike the fill, the slot is also built for a hidden bar, and showing the bar only has to
    // unhide it.
    manager->SetHidden(_progressBarSlot, !_isVisible);
}

void CProgressBar::setProgressType(ProgressType progressType) {
    _ProgressType = progressType;
    setPercentage(_percentage);
}

void CProgressBar::setAnchorPoint(float x, float y) {
    _anchorPoint = {x, y};
    setPercentage(_percentage);
}

void CProgressBar::setVisible(bool visible) {
    _isVisible = visible;
    if (engine::SpriteQuadManager* manager = mSpriteManager.Get()) {
        manager->SetHidden(_progressBarFill, !visible);
        manager->SetHidden(_progressBarSlot, !visible);
    }
    // Rebuilds the fill to take in changes made while hidden. The flag must already be set,
    // because setPercentage() builds nothing for a hidden bar.
    if (visible)
        setPercentage(_percentage);
}

void CProgressBar::setPosition(engine::Vec3 position) {
    placeByParent(Object(), position);
}

void CProgressBar::addParent(engine::SceneObject& object) {
    attachToParent(Object(), object);
}

void CProgressBar::setScale(engine::Vec2 scale) {
    setPlanarScale(Object(), scale);
}

engine::Vec2 CProgressBar::getScale() const {
    return GetTransform().LocalScale().XY();
}

// Detaches the bar and removes its quads, but does not destroy the scene object.
void CProgressBar::destroyProgressBar() {
    Object().SetParent(nullptr);
    destroy();
}

// The percentage and names are kept, so a later setPercentage() on a visible bar adds a fill
// again.
void CProgressBar::destroy() {
    removeQuad(_progressBarFill);
    removeQuad(_progressBarSlot);
}

}  // namespace framework
