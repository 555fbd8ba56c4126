// Atlas labels: one glyph quad per character from twelve cells, placed by alignment; a label
// placed in a scene drawing through a child; colour fades of labels and of sprite quads.
#include <vector>

#include "SpriteFixture.h"
#include "framework/CChangeColorLabelAtlas.h"
#include "framework/CChangeColorSprirte.h"
#include "framework/CLabelAtlas.h"

namespace framework::test {
namespace {

using Alignment = CLabelAtlas::LabelTextAlignment;

// The twelve cells hold a blank at 0, the slash at 1 and the digits from 2 on, so a digit d is
// found in cell d + 2.
class LabelAtlasTest : public SpriteFixture {
  protected:
    // A glyph row of 240 x 32 pixels: twelve cells of 20 x 32.
    LabelAtlasTest() : atlas(atlasOf({{"digits.png", "{{0,64},{240,32}}"}})) {}

    // The 3 is the layer that the quads are expected to carry.
    CLabelAtlas& label(const std::string& text, Alignment alignment = Alignment::Center) {
        return CLabelAtlas::create(scene(), text, managerHandle(), engine::WeakRef(atlas),
                                   "digits.png", 3, alignment);
    }
    // The quads are in text order, so the result can be compared character by character.
    std::vector<float> centres(const CLabelAtlas& l) {
        std::vector<float> xs;
        for (engine::SpriteQuad q : l.mArrSprite) xs.push_back(manager->Offset(q).x);
        return xs;
    }
    // This turns a quad's left texture edge back into a cell number. The texture is 256 pixels
    // wide and a cell 20: cell 3 starts at pixel 60, so 60 / 256 * 256 / 20 gives 3. The added
    // half rounds to the nearest cell before the cut to a whole number.
    std::vector<int> cells(const CLabelAtlas& l) {
        std::vector<int> out;
        for (engine::SpriteQuad q : l.mArrSprite)
            out.push_back(static_cast<int>(manager->Uv(q).origin.x * 256 / 20 + 0.5f));
        return out;
    }

    SpriteAtlasDataHandler& atlas;
};

// A glyph of 20 pixels is 0.625 units wide, at 32 pixels to a unit. Five of them span 3.125 units,
// so centred text has its first glyph at -1.5625 + 0.3125 = -1.25, and left-aligned text starts
// with half a glyph, 0.3125.
TEST_F(LabelAtlasTest, GlyphCentresByAlignment) {
    struct Case {
        Alignment alignment;
        std::vector<float> centres;
    };
    const Case cases[] = {
        {Alignment::Center, {-1.25f, -0.625f, 0, 0.625f, 1.25f}},
        {Alignment::Left, {0.3125f, 0.9375f, 1.5625f, 2.1875f, 2.8125f}},
        {Alignment::Right, {-2.625f, -2, -1.375f, -0.75f, -0.125f}},
    };
    for (const Case& c : cases) {
        const CLabelAtlas& l = label("12/40", c.alignment);
        EXPECT_EQ(centres(l), c.centres) << static_cast<int>(c.alignment);
        EXPECT_EQ(cells(l), (std::vector<int>{3, 4, 1, 6, 2}));
        for (engine::SpriteQuad q : l.mArrSprite) {
            EXPECT_EQ(manager->Size(q), (engine::Vec2{0.625f, 1}));
            EXPECT_EQ(manager->Layer(q), 3);
        }
    }
}

// A space and a letter have no glyph of their own, yet both keep a quad and so their width in the
// line.
TEST_F(LabelAtlasTest, BlanksAndLettersDrawTheBlankCell) {
    EXPECT_EQ(cells(label("1 a/")), (std::vector<int>{3, 0, 0, 1}));
}

TEST_F(LabelAtlasTest, SpacingWidensTheAdvanceAndANewTextReplacesTheQuads) {
    CLabelAtlas& l = label("12");
    // This is a copy, because setSpacing replaces the quads in the label and the old handles are
    // needed to show that they were removed.
    const auto old = l.mArrSprite;
    l.setSpacing(12);  // 32 pixels a glyph: one unit
    EXPECT_EQ(centres(l), (std::vector<float>{-0.5f, 0.5f}));
    for (engine::SpriteQuad q : old) EXPECT_FALSE(manager->Has(q));
    // One quad in the whole manager means that the two from before were taken out, not just
    // dropped by the label.
    l.setString("7");
    EXPECT_EQ(manager->QuadCount(), 1u);
    l.setVisible(false);
    EXPECT_TRUE(manager->Hidden(l.mArrSprite.front()));
    // The label remembers that it is hidden, so quads made for a later text start hidden as well.
    l.setString("77");
    EXPECT_TRUE(manager->Hidden(l.mArrSprite.back()));
    l.destroyLabel();
    EXPECT_EQ(manager->QuadCount(), 0u);
}

TEST_F(LabelAtlasTest, APlacedLabelDrawsThroughAChildNamedLabelAtlas) {
    engine::SceneObject& holder = object("Score", {2, 1, 0});
    // The fields are filled after the component is added and before the first frame. No quad
    // exists until that frame, when the label sets itself up from them.
    auto& placed = holder.AddComponent<CLabelAtlas>();
    placed.mSpriteManager = managerHandle();
    placed.mSpriteAtlasDataHandler = engine::WeakRef(atlas);
    placed.mFontFileName = "digits.png";
    placed.mString = "7";
    EXPECT_EQ(manager->QuadCount(), 0u);
    frame();
    engine::SceneObject* child = holder.FindChild("LabelAtlas");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTransform().Position(), (engine::Vec3{2, 1, 0}));
    // The placed label hands its drawing to the child and switches itself off, so the text is not
    // drawn twice.
    EXPECT_FALSE(placed.Enabled());
    const CLabelAtlas& drawer = *child->GetComponent<CLabelAtlas>();
    EXPECT_EQ(cells(drawer), (std::vector<int>{9}));
    // What is asked of the placed label reaches the one that draws.
    placed.setString("40");
    EXPECT_EQ(cells(drawer), (std::vector<int>{6, 2}));
    placed.setLabelColor({1, 0, 0, 1});
    EXPECT_EQ(manager->GetColor(drawer.mArrSprite.front()), (engine::Color{1, 0, 0, 1}));
}

TEST_F(LabelAtlasTest, LabelAndSpriteFadesReachTheQuadsTheyDraw) {
    CLabelAtlas& l = label("12");
    const engine::SpriteQuad sprite = manager->AddQuad(object("Sprite"), {0, 0, 16, 16});
    auto& labelFade =
        CChangeColorLabelAtlas::create(scene(), engine::WeakRef(l), {0, 0, 0, 0}, 0.5f);
    auto& spriteFade =
        CChangeColorSprirte::create(scene(), managerHandle(), sprite, {0, 0, 1, 0.5f}, 0.5f);
    // The object's name is not spelt like the class, so a search by name has to use this spelling.
    EXPECT_EQ(spriteFade.Object().Name(), "CChangeColotSprirte");
    labelFade.runAction();
    spriteFade.runAction();
    frame();
    frame();
    // Two frames into the half second the label must be between its first alpha and 0, which shows
    // a gradual fade and not a jump.
    const engine::Color half = manager->GetColor(l.mArrSprite.back());
    EXPECT_LT(half.a, 1);
    EXPECT_GT(half.a, 0);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(manager->GetColor(l.mArrSprite.front()), (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(manager->GetColor(sprite), (engine::Color{0, 0, 1, 0.5f}));
    // The drawn corners carry the colour too.
    bool found = false;
    // The mesh keeps colours as bytes, so blue 1 is stored as 255 and alpha 0.5 as 127.5 rounded
    // to 128.
    for (const auto& v : manager->Mesh())
        found = found || (v.color == std::array<std::uint8_t, 4>{0, 0, 255, 128});
    EXPECT_TRUE(found);
}

TEST_F(LabelAtlasTest, AFadeOfAQuadThatIsGoneDoesNotStart) {
    const engine::SpriteQuad sprite = manager->AddQuad(object("Sprite"), {0, 0, 16, 16});
    // The handle now refers to a quad that no longer exists. The fade can still be created with
    // it, but runAction finds no target, logs that and leaves the state at not running.
    manager->RemoveQuad(sprite);
    auto& fade = CChangeColorSprirte::create(scene(), managerHandle(), sprite, {0, 0, 0, 0}, 1);
    fade.runAction();
    EXPECT_EQ(fade.meState, ActionState::ActionNotRunning);
    EXPECT_TRUE(loggedMissingTarget());
}

}  // namespace
}  // namespace framework::test
