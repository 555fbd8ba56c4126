// The light XML reader: what it reports of well-formed and malformed texts, the attribute
// readings, and the reader component's life with and without auto-release.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../support/TempDir.h"
#include "ActionFixture.h"
#include "framework/LightWeightXml.h"
#include "framework/XmlParsher.h"

namespace framework::test {
namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;
// The defaulted comparison lets EXPECT_EQ compare whole lists. Attributes are kept as a vector, so
// their order counts too.
struct Element {
    std::string name;
    Attributes attributes;
    friend bool operator==(const Element&, const Element&) = default;
};

// Copies each report into the list while the callback runs, so nothing depends on dict afterwards.
// paramName and paramValue are parallel: the entry at one index in the first belongs to the same
// index in the second.
std::vector<Element> read(std::string_view text) {
    std::vector<Element> out;
    readLightWeightXml(text, [&out](const std::string& name, const XmlDict& dict) {
        Element e{name, {}};
        for (std::size_t i = 0; i < dict.paramName.size(); ++i)
            e.attributes.emplace_back(dict.paramName[i], dict.paramValue[i]);
        out.push_back(std::move(e));
    });
    return out;
}

TEST(XmlReader, WhatTextsReport) {
    struct Case {
        const char* text;
        std::vector<Element> elements;
    };
    // The expected lists hold self-closing elements that carry attributes. A list or item without
    // attributes, the XML declaration, and an item closed by a separate end tag after its text add
    // nothing.
    const Case cases[] = {
        {"<list>\n  <item id=\"3\" name=\"two words\"/>\n</list>",
         {{"item", {{"id", "3"}, {"name", "two words"}}}}},
        {"<item name=\"one two three\"/>", {{"item", {{"name", "one two three"}}}}},
        {"<?xml version=\"1.0\"?>\n<list><item id=\"3\"/></list>", {{"item", {{"id", "3"}}}}},
        {"<item id = \"3\"/>", {{"item", {{"id", "3"}}}}},
        {"<item  id=  \"3\"   name=\"x\" />", {{"item", {{"id", "3"}, {"name", "x"}}}}},
        // A tab is taken out, not read as a blank: it joins what it stood between.
        {"<item id=\"3\"\tname=\"x\"/>", {{"item", {{"id", "3name x"}}}}},
        {"<item id=\"3\">text</item>", {}},
        {"<item/>", {}},
        {"<a x=\"1\"/><b y=\"2\"/>", {{"a", {{"x", "1"}}}, {"b", {{"y", "2"}}}}},
        // Malformed: whatever the pieces make, and nothing thrown.
        {"<item id=\"3\"", {}},
        {"<<<<////>>>>", {}},
        {"\"\"\"\"", {}},
        {"<item id=\"unclosed/>", {}},
        {"</a></b></c>", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text), c.elements) << c.text;
}

TEST(XmlReader, DeepNestingAndHugeAttributesReadInOnePass) {
    // Closes as many levels as it opens, 200000 of them, so a reader that called itself once a
    // level would risk running out of stack. The opening tags have no attributes, which leaves the
    // leaf as the one report.
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    deep += "<leaf v=\"1\"/>";
    for (int i = 0; i < 200000; ++i) deep += "</a>";
    EXPECT_EQ(read(deep), (std::vector<Element>{{"leaf", {{"v", "1"}}}}));

    // About a million characters in one value, which must come back whole.
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(read("<item v=\"" + huge + "\"/>"), (std::vector<Element>{{"item", {{"v", huge}}}}));
    // Here the length comes from 50000 blanks inside one pair of quotes, in case blanks are what
    // the reader splits on.
    std::string words = "<item v=\"";
    for (int i = 0; i < 50000; ++i) words += "w ";
    words += "\"/>";
    EXPECT_NO_FATAL_FAILURE(read(words));
}

TEST(XmlReader, AttributeReadings) {
    XmlDict dict;
    // The first entry spells out std::pair and the braces after it take that type. Key "a" is
    // added twice on purpose: the lookups below must find "7.9", the first, and not "second".
    for (auto [name, value] : {std::pair{"a", "7.9"},
                               {"b", "abc"},
                               {"c", "-7.9"},
                               {"d", "TRUE"},
                               {"e", "0.5"},
                               {"f", "2"},
                               {"g", "1e30"},
                               {"h", "nan"},
                               {"a", "second"}})
        dict.addParam(name, value);
    struct Case {
        const char* key;
        std::string text;
        float number;
        int integer;
        bool flag;
    };
    // The integer is cut toward zero, so -7.9 gives -7, and 1e30 is held at the largest int, as a
    // plain cast of it would be undefined. The flag is true for the word true in capitals or where
    // the integer is not zero: "2" counts, "0.5" does not. Text that is no number and an absent
    // key both read as 0.
    const Case cases[] = {
        {"a", "7.9", 7.9f, 7, true},
        {"b", "abc", 0, 0, false},
        {"c", "-7.9", -7.9f, -7, true},
        {"d", "TRUE", 0, 0, true},
        {"e", "0.5", 0.5f, 0, false},
        {"f", "2", 2, 2, true},
        {"g", "1e30", 1e30f, 2147483647, true},
        {"h", "nan", 0, 0, false},
        {"absent", "", 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dict.getStringForKey(c.key), c.text) << c.key;
        EXPECT_FLOAT_EQ(dict.getFloatForKey(c.key), c.number) << c.key;
        EXPECT_EQ(dict.getIntegerForKey(c.key), c.integer) << c.key;
        EXPECT_EQ(dict.getBoolForKey(c.key), c.flag) << c.key;
    }
}

// Keeps what it hears.
class Receiver : public XmlParshingDelegate {
  public:
    // Notes the name and the id together, such as "level:1", so one list shows both the order and
    // the content of the reports.
    void parsedData(const std::string& elementName, const XmlDict& dict) override {
        names.push_back(elementName + ":" + dict.getStringForKey("id"));
    }
    void parseCompleted() override { ++completions; }
    std::vector<std::string> names;
    int completions = 0;
};

class XmlParsherTest : public ActionFixture {};

TEST_F(XmlParsherTest, AnAutoReleasedReaderReportsAtItsNextStepThenGoes) {
    fairo::testing::TempDir folder;
    std::filesystem::create_directories(folder.Path() / "data");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a reader opens it.
    std::ofstream(folder.Path() / "data" / "levels.xml")
        << "<?xml version=\"1.0\"?>\n<levels>\n  <level id=\"1\" name=\"Park Gate\"/>\n"
           "  <level id=\"2\" name=\"Food Court\"/>\n  <level id=\"3\"/>\n</levels>\n";
    // A second runtime is needed to look for assets in the temporary folder. It has its own scene
    // and is stepped by itself.
    engine::Runtime assets(
        {.dataDir = runtime.DataDir(), .assetsDir = folder.Path(), .echoLog = false});
    auto& receiver = assets.CurrentScene().CreateObject("Receiver").AddComponent<Receiver>();
    // The name is relative to the assets folder and leaves out the .xml ending. Nothing is
    // reported yet; that waits for the step.
    XmlParsher& reader = XmlParsher::ParseWithFileName(assets.CurrentScene(), "data/levels",
                                                       engine::WeakRef(receiver), true);
    EXPECT_EQ(reader.Object().Name(), "XmlParsher");
    EXPECT_TRUE(receiver.names.empty());
    // Taken before the step, because the reader's object is destroyed in it and the reference is
    // then dead. The handle can still be asked whether the object is there.
    const auto handle = reader.Object().Handle();
    assets.Step(1.0f / 60);
    EXPECT_EQ(receiver.names, (std::vector<std::string>{"level:1", "level:2", "level:3"}));
    EXPECT_EQ(receiver.completions, 1);
    EXPECT_TRUE(handle.Empty());
}

TEST_F(XmlParsherTest, AnOrganisersContentFolderReplacesADocumentOfTheSameName) {
    fairo::testing::TempDir folder;
    for (const char* side : {"assets", "content"})
        std::filesystem::create_directories(folder.Path() / side / "data");
    std::ofstream(folder.Path() / "assets" / "data" / "menu.xml") << "<item id=\"built-in\"/>";
    std::ofstream(folder.Path() / "content" / "data" / "menu.xml") << "<item id=\"organiser\"/>";
    std::ofstream(folder.Path() / "assets" / "data" / "other.xml") << "<item id=\"kept\"/>";
    // A document is looked for in contentDir before assetsDir: menu exists in both and comes from
    // the content folder, while other exists in assets alone and is still found.
    engine::Runtime event({.dataDir = runtime.DataDir(),
                           .assetsDir = folder.Path() / "assets",
                           .contentDir = folder.Path() / "content",
                           .echoLog = false});
    auto& receiver = event.CurrentScene().CreateObject("Receiver").AddComponent<Receiver>();
    XmlParsher::ParseWithFileName(event.CurrentScene(), "data/menu", engine::WeakRef(receiver),
                                  true);
    XmlParsher::ParseWithFileName(event.CurrentScene(), "data/other", engine::WeakRef(receiver),
                                  true);
    event.Step(1.0f / 60);
    // One step serves both readers, in the order they were created.
    EXPECT_EQ(receiver.names, (std::vector<std::string>{"item:organiser", "item:kept"}));
}

TEST_F(XmlParsherTest, WithoutAutoReleaseNoCompletionAndAMissingFileStaysIdle) {
    auto& receiver = object("Receiver").AddComponent<Receiver>();
    auto& reader = object("Reader").AddComponent<XmlParsher>();
    reader.mDelegate = engine::WeakRef(receiver);
    // The text is given directly, so no file is involved. Three steps must still produce one
    // report, which shows that a finished reader does not parse its text again.
    reader._XmlTextAsset = "<item id=\"9\"/>";
    frames(3, 1.0f / 60);
    EXPECT_EQ(receiver.names, (std::vector<std::string>{"item:9"}));
    EXPECT_TRUE(reader.isParseCompleted);
    EXPECT_EQ(receiver.completions, 0);

    // Auto-release is asked for, yet with no text the parse never starts, so there is no
    // completion and the object is not destroyed. That is also why the reference may still be read
    // after the steps.
    XmlParsher& missing =
        XmlParsher::ParseWithFileName(scene(), "no/such/file", engine::WeakRef(receiver), true);
    frames(3, 1.0f / 60);
    EXPECT_FALSE(missing.isParseStarted);
    EXPECT_FALSE(missing.Object().IsBeingDestroyed());
    EXPECT_EQ(receiver.completions, 0);
}

TEST_F(XmlParsherTest, TheBaseReceiverWritesTheLog) {
    auto& receiver = object("Receiver").AddComponent<XmlParshingDelegate>();
    auto& reader = object("Reader").AddComponent<XmlParsher>();
    reader.mDelegate = engine::WeakRef(receiver);
    // The completion call comes with auto-release, so without this the second log line would not
    // appear.
    reader.isAutoRelease = true;
    reader._XmlTextAsset = "<node a=\"1\"/>";
    frames(2, 1.0f / 60);
    EXPECT_TRUE(runtime.GetLog().Contains("XmlLoaded Node : node"));
    EXPECT_TRUE(runtime.GetLog().Contains("XmlParsing Completed"));
}

}  // namespace
}  // namespace framework::test
