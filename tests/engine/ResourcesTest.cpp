/*
 * Checks how Resources finds and loads files from a built-in folder and an overriding content
 * folder, and how Date and Calendar handle days. The resource tests lay out real files in a
 * temporary directory with Write and read them through LoadOk, which accepts text starting with
 * "ok", so any other text stands for a damaged file. What was loaded and what was logged are
 * checked together. The date tests fix the written form and the calendar rules.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Calendar.h"
#include "engine/core/Resources.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Reads a resource as text; a file that is not "ok ..." does not load.
std::optional<std::string> LoadOk(const Resources& resources, std::string_view name, Log& log) {
    // Load is given a reader for the file type; an empty optional from it means that this
    // candidate did not load. The reader writes its reason to fileLog, and Load puts that reason
    // in brackets in the line it logs, as in "broken.txt does not load (not ok: broken.txt)".
    return resources.Load<std::string>(name, "txt", log,
                                       [](const std::filesystem::path& file, Log& fileLog) {
                                           auto text = ReadTextFile(file);
                                           // The optional is tested first because starts_with
                                           // needs a value to work on.
                                           if (!text || !text->starts_with("ok")) {
                                               fileLog.Error("not ok: " + file.filename().string());
                                               return std::optional<std::string>();
                                           }
                                           return text;
                                       });
}

// An ofstream does not create missing folders, so they are made first. The stream is a temporary
// that closes at the end of its statement, so the text is on disk before the next read.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(Resources, LoadsByNameAndRefusesNamesThatClimbOut) {
    ::fairo::testing::TempDir dir;
    Write(dir.Path() / "assets" / "Bank" / "Questions.txt", "ok built-in");
    // These two files are bait with loadable text: "../secret" leads to the first from assets and
    // to the second from content/Bank. A refusal therefore comes from the name and not from a
    // missing file.
    Write(dir.Path() / "secret.txt", "ok secret");
    Write(dir.Path() / "content" / "secret.txt", "ok secret");
    // The folder content/Bank is never created here, so this also shows that an absent content
    // folder does not stop built-in files from loading.
    const Resources resources(dir.Path() / "assets", dir.Path() / "content" / "Bank");
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);

    EXPECT_EQ(LoadOk(resources, "Bank/Questions", log), "ok built-in");
    EXPECT_FALSE(LoadOk(resources, "Bank/Missing", log));
    EXPECT_TRUE(log.Contains("Missing resource Bank/Missing.txt"));
    // An absolute name is in the list because joining a path with an absolute one drops the left
    // side, which would leave the resource folders altogether.
    for (const char* name : {"../secret", "/etc/passwd", "Bank/../../secret", "./secret", ""}) {
        EXPECT_FALSE(resources.Find(name, "txt")) << name;
        EXPECT_FALSE(LoadOk(resources, name, log)) << name;
    }
}

// An organiser's content folder replaces built-in files of the same relative name; a
// replacement that does not load gives way to the built-in file with one line naming it.
TEST(Resources, ContentFolderReplacesFilesThatLoad) {
    ::fairo::testing::TempDir dir;
    const auto assets = dir.Path() / "assets";
    const auto content = dir.Path() / "content";
    for (const char* name : {"replaced", "broken", "unreadable", "kept", "Deep/replaced"})
        Write(assets / (std::string(name) + ".txt"), "ok built-in");
    Write(content / "replaced.txt", "ok theirs");
    Write(content / "Deep" / "replaced.txt", "ok theirs");
    Write(content / "broken.txt", "garbage");
    std::filesystem::create_directories(content / "unreadable.txt");  // a folder, not a file
    Write(content / "extra.txt", "ok only theirs");
    const Resources resources(assets, content);

    struct Case {
        const char* name;
        const char* text;
        const char* logged;  // the one line, or nothing
    };
    // The cases cover a name in both folders, in assets alone ("kept"), in content alone
    // ("extra"), and in both where the content one does not load.
    const Case cases[] = {
        {"replaced", "ok theirs", nullptr},
        {"Deep/replaced", "ok theirs", nullptr},
        {"kept", "ok built-in", nullptr},
        {"extra", "ok only theirs", nullptr},
        {"broken", "ok built-in", "broken.txt does not load (not ok: broken.txt)"},
        {"unreadable", "ok built-in", "unreadable.txt does not load (it cannot be read)"},
    };
    for (const Case& c : cases) {
        // Each case has a fresh log, so the count of one line below cannot include lines from an
        // earlier case.
        Log log;
        log.SetEcho(false);
        log.SetCapture(true);
        EXPECT_EQ(LoadOk(resources, c.name, log), c.text) << c.name;
        if (!c.logged) {
            EXPECT_TRUE(log.Captured().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(log.Captured().size(), 1u) << c.name;
        // Appending the text to the content path gives the full path followed by the reason, so
        // the line has to name the organiser's file and not the built-in one.
        EXPECT_NE(log.Captured()[0].find((content / c.logged).string()), std::string::npos)
            << log.Captured()[0];
    }
    EXPECT_EQ(resources.Find("replaced", "txt"), content / "replaced.txt");
    EXPECT_EQ(resources.Find("kept", "txt"), assets / "kept.txt");
}

TEST(Date, FormatsAndParsesDayMonthYear) {
    EXPECT_EQ((Date{2026, 1, 5}).Format(), "05-01-2026");
    struct Case {
        const char* text;
        bool valid;
    };
    // Day and month need two digits and dashes, and nothing may follow the year. 29 February
    // passes for 2024, a leap year, and fails for 2026; 31 April fails because April has 30 days.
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
    // The real date changes from run to run, so the unpinned calendar is checked only for giving a
    // date that parses again.
    EXPECT_TRUE(Date::Parse(calendar.Today().Format()));
    calendar.PinToday(Date{2026, 12, 23});
    EXPECT_EQ(calendar.Today().Format(), "23-12-2026");
}

}  // namespace
}  // namespace engine
