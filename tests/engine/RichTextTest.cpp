/*
 * Checks how ParseRichText splits tagged text into runs, each with its own text, colour and
 * boldness, starting from a given base style, and how PlainText keeps the words without the
 * recognised tags.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

constexpr Color kBase = Color::Rgb(10, 20, 30);
constexpr Color kRed = Color::Rgb(255, 0, 0);
constexpr Color kBlue = Color::Rgb(0, 0, 255);

TEST(RichTextTest, TagsNestAndRestoreTheOuterStyle) {
    // The bold tag closes while the red one is still open, so "f" is red but no longer bold:
    // colour and boldness end independently. Hex digits may be in either case.
    const auto runs =
        ParseRichText("a<b>b<color=#FF0000>c<color=#0000ff>d</color>e</b>f</color>g", kBase, false);
    const std::vector<TextRun> expected = {
        {"a", kBase, false}, {"b", kBase, true}, {"c", kRed, true},   {"d", kBlue, true},
        {"e", kRed, true},   {"f", kRed, false}, {"g", kBase, false},
    };
    EXPECT_EQ(runs, expected);
}

TEST(RichTextTest, ColoursMayBeNamed) {
    const auto runs = ParseRichText(
        "<color=green><b>Ana has guessed</b></color> <color=teal>x</color>", kBase, false);
    // An unknown colour name leaves both its opening and its closing tag in the text, joined with
    // the space before them in one run.
    const std::vector<TextRun> expected = {
        {"Ana has guessed", Color::Rgb(0, 128, 0), true},
        {" <color=teal>x</color>", kBase, false},
    };
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(ParseRichText("<color=red>r</color><color=blue>b</color>", kBase, false),
              (std::vector<TextRun>{{"r", kRed, false}, {"b", kBlue, false}}));
}

TEST(RichTextTest, WhatIsNotATagReadsAsTyped) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // A closing tag with nothing open stays as typed, while an opening tag that is never closed is
    // still taken out. Eight hex digits are accepted as well as six.
    const Case cases[] = {
        {"I <3 it", "I <3 it"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"</b>stray close", "</b>stray close"},
        {"<b>never closed", "never closed"},
        {"<color=#11223344>with alpha</color>", "with alpha"},
        {"a < b > c", "a < b > c"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlainText(c.text), c.plain) << c.text;
}

}  // namespace
}  // namespace engine
