#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Calendar.h"
#include "engine/core/Resources.h"
#include "support/TempDir.h"

namespace engine {
namespace {

TEST(Resources, LoadsByNameAndRefusesNamesThatClimbOut) {
    fairo::testing::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "assets" / "Bank");
    std::ofstream(dir.Path() / "assets" / "Bank" / "Questions.json") << "{}";
    std::ofstream(dir.Path() / "secret.json") << "no";
    Resources resources(dir.Path() / "assets");

    EXPECT_EQ(resources.LoadText("Bank/Questions", "json"), "{}");
    EXPECT_FALSE(resources.LoadText("Bank/Missing", "json"));
    for (const char* name : {"../secret", "/etc/passwd", "Bank/../../secret", ""})
        EXPECT_FALSE(resources.Find(name, "json")) << name;
}

TEST(Date, FormatsAndParsesDayMonthYear) {
    EXPECT_EQ((Date{2026, 1, 5}).Format(), "05-01-2026");
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"28-01-2026", true}, {"29-02-2024", true},  {"29-02-2026", false},  {"31-04-2026", false},
        {"1-01-2026", false}, {"01/01/2026", false}, {"00-01-2026", false},  {"01-13-2026", false},
        {"", false},          {"01-01-20x6", false}, {"01-01-2026 ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Date::Parse(c.text).has_value(), c.valid) << c.text;
    EXPECT_EQ(Date::Parse("28-01-2026"), (Date{2026, 1, 28}));
}

TEST(Calendar, TodayIsTheLocalDateUnlessPinned) {
    Calendar calendar;
    EXPECT_TRUE(Date::Parse(calendar.Today().Format()));
    calendar.PinToday(Date{2026, 12, 23});
    EXPECT_EQ(calendar.Today().Format(), "23-12-2026");
}

}  // namespace
}  // namespace engine
