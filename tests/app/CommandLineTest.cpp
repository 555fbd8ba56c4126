/*
 * Feeds argument lists to ParseCommandLine and checks the seed and fixed-step options, including
 * combinations it must refuse.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// Parses the arguments after the program's name; none when the parse stopped the program.
std::optional<fairo::AppOptions> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "fairo");
    // These pointers refer to the strings in args, which must not be changed or resized until
    // parsing is done.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    fairo::AppOptions options;
    // A result that tests true means the program should stop, so success is the false branch.
    if (fairo::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options))
        return std::nullopt;
    return options;
}

TEST(CommandLineTest, SeedAndFixedStepMakeARunRepeatable) {
    struct Case {
        std::vector<std::string> args;
        std::uint32_t seed;
        bool fixedStep;
    };
    for (const Case& c :
         {Case{{}, 0, false}, Case{{"--seed", "7"}, 7, false}, Case{{"--fixed-step"}, 0, true},
          Case{{"--seed", "42", "--fixed-step"}, 42, true},
          Case{{"--repeatable"}, fairo::kRepeatableSeed, true}}) {
        const auto options = Parse(c.args);
        ASSERT_TRUE(options) << testing::PrintToString(c.args);
        EXPECT_EQ(options->seed, c.seed) << testing::PrintToString(c.args);
        EXPECT_EQ(options->fixedStep, c.fixedStep) << testing::PrintToString(c.args);
    }
    // A seed of its own contradicts --repeatable's.
    EXPECT_FALSE(Parse({"--repeatable", "--seed", "3"}));
    // Without --seed the option stays 0, so an explicit 0 is refused rather than read as a seed.
    EXPECT_FALSE(Parse({"--seed", "0"}));
}

}  // namespace
