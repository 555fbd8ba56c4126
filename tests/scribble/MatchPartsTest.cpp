// The match's parts on one runtime without a room: the turn's rules, the score table, the word
// list, the word choice, the roster row, the ranking and the chat panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "scribble/ChatManager.h"
#include "scribble/ChooseWord.h"
#include "scribble/MatchRules.h"
#include "scribble/PlayerListEntry.h"
#include "scribble/ScoreTable.h"
#include "scribble/ScribbleGameOver.h"
#include "scribble/WordsBank.h"
#include "support/TempDir.h"

namespace fairo {
namespace {

// Every step in these tests advances the clock by a sixtieth of a second.
constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the line templates that the ranking and the chat panel copy: each call builds a
// fresh object with a rect and an empty label. It is named "Line", so the names the tests look up,
// such as "Result0" or "ChatLine0", are given by the component under test, as is the text.
engine::Template LabelLine() {
    return [](engine::Scene& scene) -> engine::SceneObject& {
        engine::SceneObject& line = scene.CreateObject("Line");
        line.AddComponent<engine::UiRect>();
        line.AddComponent<engine::Label>();
        return line;
    };
}

// Gives each test a runtime of its own with an empty scene, so the parts are wired by hand and no
// object is left over from another test.
class MatchPartsTest : public ::testing::Test {
  protected:
    MatchPartsTest()
        : runtime(
              {.dataDir = dir.Path(), .assetsDir = FAIRO_ASSETS_DIR, .seed = 5, .echoLog = false}) {
        runtime.GetLog().SetCapture(true);
    }
    engine::Scene& Scene() { return runtime.CurrentScene(); }
    std::string Text(const std::string& path) {
        engine::SceneObject* o = Scene().Find(path);
        return o ? o->GetComponent<engine::Label>()->text : "<none>";
    }

    // Declared before the runtime, whose options take its path: the folder exists before the
    // runtime starts and is removed only after the runtime is gone.
    testing::TempDir dir;
    engine::Runtime runtime;
};

TEST(MatchRulesTest, BlanksEveryCharacterAndDoublesBlanks) {
    // A letter becomes "_ " and a blank becomes two spaces, so three spaces stand between the
    // words: one from the "e" of "ice" and two from the blank. The space after the last letter
    // stays.
    EXPECT_EQ(BlankedWord("ice cream"), "_ _ _   _ _ _ _ _ ");
    EXPECT_EQ(BlankedWord("cat"), "_ _ _ ");
    EXPECT_EQ(BlankedWord(""), "");
}

TEST(MatchRulesTest, AGuessIsRightOnlyAsTheSameTextWithoutCase) {
    struct Case {
        const char* word;
        const char* guess;
        bool right;
    };
    // Only letter case is forgiven; spaces are neither trimmed nor skipped. The last row shows
    // that plain equality is not enough: an empty guess is wrong even when the word is empty too.
    for (const Case& c : std::initializer_list<Case>{{"Ferris Wheel", "ferris wheel", true},
                                                     {"apple", "APPLE", true},
                                                     {"apple", "apple ", false},
                                                     {"apple", " apple", false},
                                                     {"ice cream", "icecream", false},
                                                     {"apple", "apples", false},
                                                     {"", "", false}})
        EXPECT_EQ(IsRightGuess(c.word, c.guess), c.right) << c.word << " / " << c.guess;
}

TEST(MatchRulesTest, PointsFollowTheWholeSecondsLeft) {
    // The points are 100 * seconds / 45 rounded to the nearest whole number: 44 seconds give 97.8
    // and so 98, where cutting off the fraction would give 97, while 20 seconds give 44.4 and so
    // 44.
    const std::pair<int, int> table[] = {{45, 100}, {44, 98}, {40, 89}, {30, 67},
                                         {20, 44},  {10, 22}, {1, 2},   {0, 0}};
    for (const auto& [seconds, points] : table) EXPECT_EQ(GuessPoints(seconds), points) << seconds;
}

TEST(ScoreTableTest, EveryNamesakeKeepsALineOfItsOwn) {
    ScoreTable table;
    AddScore(table, "Ana", 98);
    AddScore(table, "Ben", 40);
    // A score of 0 still takes a line. "Ana" is taken, so this one is stored as "Ana " and the
    // next as "Ana  ", one more trailing blank each time until the name is free.
    AddScore(table, "Ana", 0);
    AddScore(table, "Ana", 67);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0], (std::pair<std::string, int>{"Ana", 98}));
    EXPECT_EQ(table[1], (std::pair<std::string, int>{"Ben", 40}));
    EXPECT_EQ(table[2], (std::pair<std::string, int>{"Ana ", 0}));
    EXPECT_EQ(table[3], (std::pair<std::string, int>{"Ana  ", 67}));
    // The lookup compares the whole name, trailing blanks included, and gives null for a name
    // without a line.
    ASSERT_NE(FindScore(table, "Ana  "), nullptr);
    EXPECT_EQ(*FindScore(table, "Ana  "), 67);
    EXPECT_EQ(FindScore(table, "Cy"), nullptr);
}

// The authored list: enough plain words, each once, none a blank or with stray spaces.
TEST(WordsBankTest, AuthoredListHoldsThreeHundredDrawableWords) {
    engine::Log log;
    log.SetEcho(false);
    const auto bank = WordsBank::Load(engine::Resources(FAIRO_ASSETS_DIR), log);
    ASSERT_TRUE(bank);
    EXPECT_GE(bank->Allwords.size(), 300u);
    std::set<std::string> distinct;
    for (const std::string& word : bank->Allwords) {
        EXPECT_FALSE(word.empty());
        EXPECT_NE(word.front(), ' ') << word;
        EXPECT_NE(word.back(), ' ') << word;
        // The insert reports false for a word already in the set. The comparison is by exact text,
        // so two spellings that differ in letter case would pass as two words.
        EXPECT_TRUE(distinct.insert(word).second) << word << " twice";
    }
}

TEST(WordsBankTest, AContentFolderBringsItsOwnListAndABrokenOneFallsBack) {
    testing::TempDir content;
    std::filesystem::create_directories(content.Path() / "Scribble");
    engine::Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    const engine::Resources resources(FAIRO_ASSETS_DIR, content.Path());

    // The blank entry and the number are dropped while the good words keep their order and letter
    // case, so one bad entry does not cost the whole list. The stream is a temporary that closes
    // at the end of the statement, which puts the text on disk before Load reads it.
    std::ofstream(content.Path() / "Scribble" / "WordsBank.json")
        << R"({"Allwords": ["Lantern", "  ", 7, "hot dog"]})";
    auto bank = WordsBank::Load(resources, log);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->Allwords, (std::vector<std::string>{"Lantern", "hot dog"}));

    // An empty list, a missing key and text that is no JSON all lead back to the authored list,
    // which is recognised by its size, since none of these files could supply 300 words.
    for (const char* broken : {R"({"Allwords": []})", R"({"words": ["a"]})", "not json"}) {
        std::ofstream(content.Path() / "Scribble" / "WordsBank.json") << broken;
        bank = WordsBank::Load(resources, log);
        ASSERT_TRUE(bank) << broken;
        EXPECT_GE(bank->Allwords.size(), 300u) << broken;
    }
}

TEST_F(MatchPartsTest, ChooseWordOffersThreeWordsOfTheListEachTimeItIsShown) {
    engine::SceneObject& panel = Scene().CreateObject("ChooseWordPanel");
    // Inactive while it is being set up: showing the panel is what draws the words, so the list
    // and the labels have to be in place before the first showing.
    panel.SetActive(false);
    auto& choose = panel.AddComponent<ChooseWord>();
    choose.wordsBank.Allwords = {"kite", "owl", "pretzel", "lantern", "drum"};
    std::vector<engine::Label*> labels;
    for (int i = 0; i < ChooseWord::kSuggestions; ++i) {
        auto& label =
            Scene().CreateObject("Word" + std::to_string(i), &panel).AddComponent<engine::Label>();
        choose.WordSuggestions.push_back(engine::WeakRef(label));
        labels.push_back(&label);
    }
    std::set<std::string> offered;
    for (int shown = 0; shown < 20; ++shown) {
        // Cleared so that a word left from the showing before cannot pass for a new one; an empty
        // text is not in the list and would fail the check below.
        for (engine::Label* label : labels) label->text.clear();
        // The labels are filled during this call, without a step of the runtime.
        panel.SetActive(true);
        for (engine::Label* label : labels) {
            EXPECT_NE(std::ranges::find(choose.wordsBank.Allwords, label->text),
                      choose.wordsBank.Allwords.end())
                << label->text;
            offered.insert(label->text);
        }
        // Hidden again so that the next pass is a real change from hidden to shown.
        panel.SetActive(false);
    }
    // Drawn afresh at every showing.
    EXPECT_EQ(offered.size(), choose.wordsBank.Allwords.size());
}

// Rows outside a room are other players' rows: the toggle is a speaker picture that cannot be
// switched, and the row shows what the match feeds it.
TEST_F(MatchPartsTest, ARowShowsScoreMarkerTintAndSpeaking) {
    engine::SceneObject& row = Scene().CreateObject("Player.2");
    auto& entry = row.AddComponent<PlayerListEntry>();
    auto& name = Scene().CreateObject("PlayerNameText", &row).AddComponent<engine::Label>();
    auto& score = Scene().CreateObject("ScoresText", &row).AddComponent<engine::Label>();
    engine::SceneObject& micObject = Scene().CreateObject("MicToggle", &row);
    auto& mic = micObject.AddComponent<engine::Toggle>();
    auto& micGraphic = micObject.AddComponent<engine::Image>();
    auto& tint = Scene().CreateObject("PlayerColorImage", &row).AddComponent<engine::Image>();
    auto& speaking = Scene().CreateObject("SpeakingIndicator", &row).AddComponent<engine::Image>();
    auto& drawing = Scene().CreateObject("PlayerDrawingImage", &row).AddComponent<engine::Image>();
    entry.PlayerNameText = engine::WeakRef(name);
    entry.ScoresText = engine::WeakRef(score);
    entry.MicToggle = engine::WeakRef(mic);
    entry.PlayerColorImage = engine::WeakRef(tint);
    entry.SpeakingIndicator = engine::WeakRef(speaking);
    entry.PlayerDrawingImage = engine::WeakRef(drawing);
    entry.SpeakerIcon = "scribble/speaker";
    entry.GuessedColor = engine::Color::Rgb(120, 200, 120);
    entry.NormalColor = engine::Color::Rgb(240, 240, 240);
    // Switched on beforehand, so that finding it off later shows that the row itself turned it
    // off.
    mic.SetIsOn(true);
    entry.Initialize(2, "Ana");
    // Sent before the first step on purpose: the row's start runs in that step and sets the score
    // back to 0, so a score fed earlier is lost while the name given to Initialize stays.
    entry.UpdateScores(55);
    runtime.Step(kFrame);

    EXPECT_EQ(name.text, "Ana");
    EXPECT_EQ(entry.ownerId, 2);
    EXPECT_EQ(score.text, "0");  // a row starts from 0 whatever came before
    EXPECT_FALSE(drawing.Object().ActiveSelf());
    EXPECT_EQ(tint.color, entry.NormalColor);
    EXPECT_FALSE(mic.interactable);
    EXPECT_FALSE(mic.IsOn());
    EXPECT_EQ(micGraphic.texture, "scribble/speaker");

    // Once the row has started, each update shows at once, so no step is needed before the checks.
    entry.UpdateScores(98);
    entry.UpdatePlayerDrawing(true);
    entry.UpdateHasGuessed(true);
    entry.IsSpeaking(true);
    EXPECT_EQ(score.text, "98");
    EXPECT_TRUE(drawing.Object().ActiveSelf());
    // The marker picture and this flag are separate: the update shows the picture and leaves the
    // flag as it was.
    EXPECT_FALSE(entry.isPlayerDrawing);
    EXPECT_TRUE(entry.HasGuessed);
    EXPECT_EQ(tint.color, entry.GuessedColor);
    // Speaking changes the indicator's colour, which returns to white when the speaking stops.
    EXPECT_EQ(speaking.color, engine::Color::Rgb(255, 235, 4));
    entry.UpdateHasGuessed(false);
    entry.IsSpeaking(false);
    EXPECT_EQ(tint.color, entry.NormalColor);
    EXPECT_EQ(speaking.color, engine::Color::White());
}

TEST_F(MatchPartsTest, TheRankingListsHighestFirstFromZeroWithTiesInTableOrder) {
    engine::SceneObject& screen = Scene().CreateObject("GameOverScreen");
    screen.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {400, 400});
    auto& results = screen.AddComponent<ScribbleGameOver>();
    results.Template = LabelLine();
    results.Container = screen.Handle();

    // Given out of order, with the best score in the middle. Ranks count from 0 and four spaces
    // separate the name from the score.
    results.Populate({{"Cy", 0}, {"Ana", 120}, {"Ben", 67}});
    EXPECT_EQ(Text("Result0"), "0. Ana    120");
    EXPECT_EQ(Text("Result1"), "1. Ben    67");
    EXPECT_EQ(Text("Result2"), "2. Cy    0");
    // Lines run down from the top.
    EXPECT_GT(engine::ScreenRectOf(*Scene().Find("Result0")).y,
              engine::ScreenRectOf(*Scene().Find("Result1")).y);

    // A second call replaces the first ranking. The three scores of 40 keep their order from the
    // table: "Dee", "Ed", "Dee ".
    results.Populate({{"Dee", 40}, {"Ana", 98}, {"Ed", 40}, {"Dee ", 40}});
    runtime.Step(kFrame);
    EXPECT_EQ(Text("Result0"), "0. Ana    98");
    EXPECT_EQ(Text("Result1"), "1. Dee    40");
    EXPECT_EQ(Text("Result2"), "2. Ed    40");
    // Five spaces: one belongs to the namesake's stored name "Dee " and four are the separator.
    EXPECT_EQ(Text("Result3"), "3. Dee     40");
    // Four lines and not seven, so the three of the first ranking are gone after the step.
    EXPECT_EQ(screen.Children().size(), 4u);
}

TEST_F(MatchPartsTest, ChatLinesComeInOrderAndThePanelScrollsToTheBottomAfterAFifthOfASecond) {
    engine::SceneObject& panel = Scene().CreateObject("ChatPanel");
    // At 120 high and 30 a line the panel holds four lines: the first three take 90 and fit, while
    // all ten take 300 and must scroll.
    panel.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {400, 120});
    auto& scroll = panel.AddComponent<engine::ScrollView>();
    engine::SceneObject& content = Scene().CreateObject("Lines", &panel);
    auto& rect = content.AddComponent<engine::UiRect>();
    // Anchored to the top edge across the full width of the panel.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    scroll.content = content.Handle();
    auto& chat = panel.AddComponent<ChatManager>();
    chat.messageTemplate = LabelLine();
    chat.MessageContainer = content.Handle();
    chat.scrollView = engine::WeakRef(scroll);
    chat.lineHeight = 30;

    for (int i = 0; i < 3; ++i) chat.ShowMessage("line " + std::to_string(i));
    runtime.RunFor(0.5f, kFrame);
    EXPECT_EQ(Text("ChatLine0"), "line 0");
    EXPECT_EQ(Text("ChatLine2"), "line 2");
    EXPECT_FLOAT_EQ(scroll.ScrolledPixels(), 0);  // all of it fits

    for (int i = 3; i < 10; ++i) chat.ShowMessage("<b>line " + std::to_string(i) + "</b>");
    const engine::Rect view = engine::ScreenRectOf(panel);
    const auto bottomShown = [&] {
        const engine::Rect last = engine::ScreenRectOf(*Scene().Find("ChatLine9"));
        // The y of a rect is its lower edge, so the last line is fully down when its lower edge
        // meets the panel's, give or take half a pixel.
        return std::abs(last.y - view.y) < 0.5f;
    };
    // The two runs bracket the delay: after 0.1 s the scroll has not happened yet, and after 0.25
    // s in all the 0.2 s have passed.
    runtime.RunFor(0.1f, kFrame);
    EXPECT_FALSE(bottomShown());
    runtime.RunFor(0.15f, kFrame);
    EXPECT_TRUE(bottomShown());
    // The label keeps the markup tags in its text.
    EXPECT_EQ(Text("ChatLine9"), "<b>line 9</b>");
}

}  // namespace
}  // namespace fairo
