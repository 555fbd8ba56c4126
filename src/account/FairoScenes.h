// Names of the app's engine scenes, for registering them in the catalogue and loading them:
// a misspelt name then fails to compile instead of logging a missing scene at run time.
#pragma once

namespace fairo {

struct FairoScenes {
    static constexpr const char* Login = "Login";
    // The first-time intro.
    static constexpr const char* Start = "Start";
    // The hub every booth returns to.
    static constexpr const char* Home = "Home";
    static constexpr const char* Trivia = "trivia";
    // Vedu Rodo.
    static constexpr const char* Flappy = "Flappy";
    static constexpr const char* ZadOr = "ZadOr";
    static constexpr const char* VideoBooth = "VideoBooth";
    static constexpr const char* LeaderBoard = "LeaderBoard";
    static constexpr const char* DailyRewards = "Daily Rewards";
    static constexpr const char* Scribble = "Scribble";
};

}  // namespace fairo
