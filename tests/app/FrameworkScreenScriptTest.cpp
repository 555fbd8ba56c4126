// A framework screen driven by a script: its items found by their object names, pressed as a
// finger would in the letter-boxed viewport, its texts listed; the demo's paged screen snaps from
// page 1 to page 2 and opens there again after a reload, in portrait and in landscape.
#include <filesystem>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ScriptFile.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "framework/demo/FrameworkDemoScene.h"
#include "support/TempDir.h"

namespace {

using testing::HasSubstr;

const std::filesystem::path kDemoScript =
    std::filesystem::path(FAIRO_ASSETS_DIR) / ".." / "scripts" / "framework-demo.fairo";

class FrameworkScreenScriptTest : public testing::Test {
  protected:
    // Opens the demo on a fresh store at this screen size and runs the script to its end at 60
    // frames a second; the error, if any.
    std::string Run(int width, int height, const std::vector<fairo::ScriptCommand>& commands) {
        engine::Runtime runtime({.dataDir = dir_.Path(), .echoLog = false});
        runtime.GetScreen().SetSize(width, height);
        framework::demo::RegisterFrameworkDemoScene(runtime);
        runtime.LoadScene("FrameworkDemo");
        runtime.Step(1.0f / 60);
        try {
            fairo::ScriptRunner runner(runtime, commands, out_,
                                       [this](const std::filesystem::path&, auto) { ++shots_; });
            while (runner.Advance()) runtime.Step(1.0f / 60);
        } catch (const fairo::ScriptError& e) {
            return e.what();
        }
        return "";
    }

    fairo::testing::TempDir dir_;
    std::ostringstream out_;
    int shots_ = 0;
};

TEST_F(FrameworkScreenScriptTest, PagedScreenSnapsToPageTwoAndReopensThere) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{540, 960}, Case{960, 540}}) {
        out_.str("");
        std::filesystem::remove_all(dir_.Path());
        EXPECT_EQ(Run(c.width, c.height, fairo::LoadScript(kDemoScript)), "") << c.width;
        const std::string out = out_.str();
        EXPECT_THAT(out, testing::StartsWith("Page 1 of 3\n"
                                             "Page 2 of 3\n"
                                             "Level 5 chosen\n"
                                             "Normal\n"
                                             // After the reload: the page and the toggle kept.
                                             "Page 2 of 3\n"
                                             "2\n"
                                             "Normal\n"))
            << c.width;
        // `labels` lists the screen's texts in drawing order, by name.
        EXPECT_THAT(out, HasSubstr("\nTitle=Choose a level\nPageLabel=Page 2 of 3\n")) << c.width;
        EXPECT_THAT(out, HasSubstr("\nLevel4Caption=Level 4\n")) << c.width;
    }
    EXPECT_EQ(shots_, 4);
}

TEST_F(FrameworkScreenScriptTest, ItemsOffThePageCannotBePressed) {
    // Level 4 waits on page 2, right of the viewport.
    EXPECT_THAT(Run(960, 540, fairo::ParseScript("wait 1\nclick Level4\n")),
                HasSubstr("line 2: click: \"Level4\" lies outside the window"));
    EXPECT_THAT(Run(540, 960, fairo::ParseScript("wait 1\nclick Level1\nprint Status\n")), "");
    EXPECT_THAT(out_.str(), HasSubstr("Level 1 chosen\n"));
}

}  // namespace
