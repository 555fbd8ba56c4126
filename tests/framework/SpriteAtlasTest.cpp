// Atlas descriptions: frame rectangles, their texture coordinates, exact names, and what a
// malformed rectangle does; the atlases of the assets read whole.
#include <string>

#include "SpriteFixture.h"
#include "engine/core/Resources.h"
#include "framework/AuthoredText.h"

namespace framework::test {
namespace {

// Feeds atlas descriptions to the parser and checks which frames come out. Each frame's text goes
// through ConvertAndAddToSpriteParamsList, which either appends a record or says why it could not;
// lookups by name then search those records in order. Most tests use small descriptions made on
// the spot, while the last one reads atlases from the real assets.
class SpriteAtlasTest : public SpriteFixture {};

// The text gives left, top, width and height with the top counted downwards, so the bottom pixel
// is 4 + 20 = 24. Texture coordinates count upwards: on a sheet of 256 by 128 the origin is 2 /
// 256 and 1 - 24 / 128 = 0.8125, and the size is 10 / 256 by 20 / 128.
TEST_F(SpriteAtlasTest, AFrameGivesItsPixelsAndTextureCoordinates) {
    const auto& atlas = atlasOf({{"coin.png", "{{2,4},{10,20}}"}});
    const LoadedSpriteDataParams* coin = atlas.getLoadedSpriteData("coin.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->_iLeftPixel, 2);
    EXPECT_EQ(coin->_iBottomPixel, 24);
    EXPECT_EQ(coin->_iWidth, 10);
    EXPECT_EQ(coin->_iHeight, 20);
    const engine::UvRect uv = manager->ToUv(coin->pixelRect());
    EXPECT_FLOAT_EQ(uv.origin.x, 0.0078125f);
    EXPECT_FLOAT_EQ(uv.origin.y, 0.8125f);
    EXPECT_FLOAT_EQ(uv.size.x, 0.0390625f);
    EXPECT_FLOAT_EQ(uv.size.y, 0.15625f);
}

// A lookup needs the extension and the same case. Duplicates are not merged: both records are
// kept, as the count of 2 shows, and the search returns the earlier one.
TEST_F(SpriteAtlasTest, NamesMatchExactlyAndTheFirstOfTwoWins) {
    const auto& atlas = atlasOf({{"coin.png", "{{2,4},{10,20}}"}, {"coin.png", "{{50,50},{1,1}}"}});
    EXPECT_EQ(atlas.getLoadedSpriteData("coin"), nullptr);
    EXPECT_EQ(atlas.getLoadedSpriteData("Coin.png"), nullptr);
    ASSERT_NE(atlas.getLoadedSpriteData("coin.png"), nullptr);
    EXPECT_EQ(atlas.getLoadedSpriteData("coin.png")->_iLeftPixel, 2);
    // The texture's own name in the metadata is no frame.
    EXPECT_EQ(atlas.getLoadedSpriteData("sheet.png"), nullptr);
    EXPECT_EQ(atlas.marrLoadedSpriteDataParams.size(), 2u);
}

TEST_F(SpriteAtlasTest, RectangleTexts) {
    using Reading = SpriteAtlasDataHandler::FrameReading;
    struct Case {
        const char* text;
        Reading reading;
    };
    // NotARectangle means that a part or a closing brace is missing; NotANumber means that the
    // part is there but cannot be read as an int, or that top plus height does not fit one.
    const Case cases[] = {
        {"{{2,4},{10,20}}", Reading::Added},
        {" {{2,4},{10,20}}", Reading::NotANumber},  // the first two characters go, blank or not
        {"{{}", Reading::NotARectangle},
        {"{{,4},{10,20}}", Reading::NotARectangle},
        {"{{2,4}", Reading::NotARectangle},
        {"{{2,4},{10,}}", Reading::NotARectangle},
        {"{{2,4},{10}}", Reading::NotARectangle},
        {"{{2,4},{10,20", Reading::NotARectangle},
        {"{256,128}", Reading::NotARectangle},
        {"{{a,4},{10,20}}", Reading::NotANumber},
        {"{{2,4},{10,2x}}", Reading::NotANumber},
        {"{{2,4},{10,99999999999}}", Reading::NotANumber},
        {"{{2,2147483647},{10,20}}", Reading::NotANumber},  // its bottom edge overflows
    };
    for (const Case& c : cases) {
        // A fresh atlas for each case lets the count below show whether this one text added a
        // record; a rejected text must leave nothing behind.
        SpriteAtlasDataHandler& atlas = atlasOf({});
        EXPECT_EQ(atlas.ConvertAndAddToSpriteParamsList("f.png", c.text), c.reading) << c.text;
        EXPECT_EQ(atlas.marrLoadedSpriteDataParams.size(), c.reading == Reading::Added ? 1u : 0u)
            << c.text;
    }
}

// The bad number in b.png stops the parse, so c.png is lost although its own text is well formed.
// Frames read earlier stay usable.
TEST_F(SpriteAtlasTest, ANumberThatIsNoneEndsTheReadingAndKeepsWhatCameBefore) {
    const auto& atlas = atlasOf(
        {{"a.png", "{{0,0},{8,8}}"}, {"b.png", "{{8,0},{8,oops}}"}, {"c.png", "{{16,0},{8,8}}"}});
    EXPECT_NE(atlas.getLoadedSpriteData("a.png"), nullptr);
    EXPECT_EQ(atlas.getLoadedSpriteData("b.png"), nullptr);
    EXPECT_EQ(atlas.getLoadedSpriteData("c.png"), nullptr);
}

TEST_F(SpriteAtlasTest, TheAssetsAtlasesReadWholeByName) {
    // The fixture's runtime looks into an empty temporary folder, so a second one is pointed at
    // the real assets.
    engine::Runtime assets(
        {.dataDir = runtime.DataDir(), .assetsDir = FAIRO_ASSETS_DIR, .echoLog = false});
    struct Case {
        const char* name;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"zador/buttons",
         {"play.png", "play_down.png", "play_off.png", "back.png", "sound_on.png", "sound_off.png",
          "sound_disabled.png", "paper1.png", "paper2.png", "paper3.png", "paper4.png"}},
        {"zador/hud",
         {"digits.png", "bar_slot.png", "bar_fill.png", "crumb1.png", "crumb2.png", "crumb3.png",
          "crumb4.png"}},
    };
    for (const Case& c : cases) {
        const auto text = readAuthoredText(assets, c.name, "plist");
        ASSERT_TRUE(text) << c.name;
        SpriteAtlasDataHandler parsed;
        parsed.ParseWithLightWeightParser(*text);
        // The count must match before the loop indexes the records. The names are then compared in
        // file order, so moving a frame in the atlas also needs a change here.
        ASSERT_EQ(parsed.marrLoadedSpriteDataParams.size(), c.frames.size()) << c.name;
        for (std::size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(parsed.marrLoadedSpriteDataParams[i]._filename, c.frames[i]) << c.name;
    }
    EXPECT_TRUE(assets.GetService<engine::Resources>().Find("zador/hud", "png"));
}

}  // namespace
}  // namespace framework::test
