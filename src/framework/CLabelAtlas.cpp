/*
 * Turns a string into a row of sprite quads and rebuilds the whole row whenever the text, spacing
 * or frame name changes. Public operations first go through drawing(), so a label placed in a
 * scene and one made from code are used alike. setString() removes the old quads, stores the text
 * and calls addSpriteAt() for each character, which needs the manager, the atlas handler and the
 * frame name to be set already. Colour and visibility changes are written to the existing quads
 * and remembered for later rebuilds.
 */
#include "framework/CLabelAtlas.h"

#include "engine/core/Runtime.h"
#include "framework/AtlasPlacement.h"

namespace framework {

namespace {

constexpr int kCells = 12;

// Characters other than '/' and the digits share cell 0, so they still take up a place in the row.
// '7' gives cell 9.
int cellOf(char c) {
    if (c == '/')
        return 1;
    if (c >= '0' && c <= '9')
        return 2 + (c - '0');
    return 0;
}

}  // namespace

CLabelAtlas& CLabelAtlas::create(engine::Scene& scene, std::string _strValue,
                                 engine::Weak<engine::SpriteQuadManager> _quadManager,
                                 engine::Weak<SpriteAtlasDataHandler> _spriteAtlasDataHandler,
                                 std::string _fontFileName, int _zOrder,
                                 LabelTextAlignment _alignment) {
    auto& label = scene.CreateObject("LabelAtlas").AddComponent<CLabelAtlas>();
    label.init(std::move(_strValue), std::move(_quadManager), std::move(_spriteAtlasDataHandler),
               std::move(_fontFileName), _zOrder, _alignment);
    return label;
}

void CLabelAtlas::init(std::string _strValue, engine::Weak<engine::SpriteQuadManager> _quadManager,
                       engine::Weak<SpriteAtlasDataHandler> _spriteAtlasDataHandler,
                       std::string _fontFileName, int _zOrder, LabelTextAlignment _alignment) {
    mCurrentTextAlignment = _alignment;
    mSpriteManager = std::move(_quadManager);
    mSpriteAtlasDataHandler = std::move(_spriteAtlasDataHandler);
    mFontFileName = std::move(_fontFileName);
    mZorder = _zOrder;
    // Builds the quads at once, so the manager, atlas, frame name, layer and alignment must be
    // stored before it.
    setString(std::move(_strValue));
    setPosition({});
    // Keeps OnStart() from making a second label under one that was set up from code.
    mInitialized = true;
}

void CLabelAtlas::init() {
    // Set before the drawing label is made, so this set-up runs once.
    mInitialized = true;
    CLabelAtlas& drawer = create(GetScene(), mString, mSpriteManager, mSpriteAtlasDataHandler,
                                 mFontFileName, mZorder, mCurrentTextAlignment);
    drawer.addParent(Object());
    SetEnabled(false);
    // From here on drawing() leads to the new label; before this line it returned this one.
    _labelAtlas = engine::WeakRef(drawer);
    drawer.mLineSpacing = mLineSpacing;
    // create() has already laid out the glyphs with the default spacing, so they are built again
    // with the copied one.
    drawer.setString(drawer.mString);
}

void CLabelAtlas::OnStart() {
    if (!mInitialized)
        init();
}

// A label without a live link returns itself, which is the case for one made by create().
CLabelAtlas& CLabelAtlas::drawing() {
    CLabelAtlas* label = this;
    while (CLabelAtlas* next = label->_labelAtlas.Get()) label = next;
    return *label;
}

const LoadedSpriteDataParams* CLabelAtlas::getSpriteDataParamWithName(std::string_view p_filename) {
    return SpriteAtlasDataHandler::frameOrLog(mSpriteAtlasDataHandler, p_filename,
                                              GetRuntime().GetLog());
}

void CLabelAtlas::removeGlyphs() {
    if (engine::SpriteQuadManager* manager = mSpriteManager.Get())
        for (engine::SpriteQuad glyph : mArrSprite) {
            manager->SetHidden(glyph, false);
            manager->RemoveQuad(glyph);
        }
    // The handles are dropped even when the manager is gone, as nothing could use them any more.
    mArrSprite.clear();
}

void CLabelAtlas::setString(std::string strValue) {
    CLabelAtlas& d = drawing();
    if (&d != this)
        return d.setString(std::move(strValue));
    removeGlyphs();
    // The full text is stored before any glyph is added, because centre and right alignment use
    // its length.
    mString = std::move(strValue);
    for (std::size_t i = 0; i < mString.size(); ++i) addSpriteAt(i);
    // Applies the remembered flag to the new quads, so changing the text of a hidden label does
    // not reveal it.
    setVisible(mIsVisible);
}

// Adds nothing when the manager or the frame is missing; the text stays stored, so a later rebuild
// can draw it.
void CLabelAtlas::addSpriteAt(std::size_t _index) {
    engine::SpriteQuadManager* manager = mSpriteManager.Get();
    const LoadedSpriteDataParams* frame = getSpriteDataParamWithName(mFontFileName);
    if (!manager || !frame || _index >= mString.size())
        return;
    const int cell = cellOf(mString[_index]);
    const float width = static_cast<float>(frame->_iWidth);
    // Each left edge is computed from the full frame width, so rounding does not add up along the
    // cells. In a 125 pixel wide frame '1' is cell 3: left edge 31 (from 31.25), width 10 (from
    // 10.42).
    const engine::PixelRect glyph{
        frame->_iLeftPixel + static_cast<int>(static_cast<float>(cell) / kCells * width),
        frame->_iBottomPixel - frame->_iHeight, static_cast<int>(width / kCells), frame->_iHeight};
    const engine::SpriteQuad quad = manager->AddQuad(Object(), glyph);
    const float k = mfInversePTMRatio;
    // Spacing is in pixels and is converted to world units together with the glyph width by k.
    const float advance = static_cast<float>(glyph.width) + mLineSpacing;
    const float i = static_cast<float>(_index);
    const float n = static_cast<float>(mString.size());
    float x = 0;
    switch (mCurrentTextAlignment) {
        case LabelTextAlignment::Left:
            x = (i + 0.5f) * advance * k;
            break;
        case LabelTextAlignment::Center:
            // Three characters sit at -1, 0 and 1 advances, so the row is centred on the object.
            x = k * advance * (i - n * 0.5f + 0.5f);
            break;
        case LabelTextAlignment::Right:
            // The 0.5 is world units: the last glyph's centre sits at 0.5 minus one advance.
            x = 0.5f - k * advance * (n - i);
            break;
    }
    manager->SetOffset(quad, {x, 0, 0});
    manager->SetColor(quad, mColor);
    // mfScale changes the size of the glyph only; the advance above does not include it.
    manager->SetSize(quad, {static_cast<float>(glyph.width) * k * mfScale.x,
                            static_cast<float>(glyph.height) * k * mfScale.y});
    manager->SetLayer(quad, mZorder);
    mArrSprite.push_back(quad);
}

void CLabelAtlas::setSpacing(float _space) {
    CLabelAtlas& d = drawing();
    d.mLineSpacing = _space;
    // The text is passed by value, so handing the label its own string is fine while it is being
    // replaced.
    d.setString(d.mString);
}

void CLabelAtlas::setPosition(engine::Vec3 position) {
    placeByParent(drawing().Object(), position);
}

void CLabelAtlas::addParent(engine::SceneObject& object) {
    attachToParent(drawing().Object(), object);
}

void CLabelAtlas::setVisible(bool visible) {
    CLabelAtlas& d = drawing();
    d.mIsVisible = visible;
    if (engine::SpriteQuadManager* manager = d.mSpriteManager.Get())
        for (engine::SpriteQuad glyph : d.mArrSprite) manager->SetHidden(glyph, !visible);
}

bool CLabelAtlas::isVisible() {
    return drawing().mIsVisible;
}

void CLabelAtlas::changeSprite(std::string _fontFileName) {
    CLabelAtlas& d = drawing();
    d.mFontFileName = std::move(_fontFileName);
    d.setString(d.mString);
}

void CLabelAtlas::setScale(engine::Vec2 scale) {
    setPlanarScale(drawing().Object(), scale);
}

engine::Vec2 CLabelAtlas::getScale() {
    return drawing().GetTransform().LocalScale().XY();
}

engine::Color CLabelAtlas::getLabelColor() {
    return drawing().mColor;
}

void CLabelAtlas::setLabelColor(engine::Color labelColor) {
    CLabelAtlas& d = drawing();
    d.mColor = labelColor;
    if (engine::SpriteQuadManager* manager = d.mSpriteManager.Get())
        for (engine::SpriteQuad glyph : d.mArrSprite) manager->SetColor(glyph, labelColor);
}

// Detaches the drawing label and removes its glyphs; the scene object itself is not destroyed
// here, and a later setString() would draw again.
void CLabelAtlas::destroyLabel() {
    CLabelAtlas& d = drawing();
    d.Object().SetParent(nullptr);
    d.setString("");
}

}  // namespace framework
