// Keys of the account store and the score caps. "TokenSavedKey" and "Password" are kept in the
// credential store, every other key in the preferences (AccountStore routes them).
#pragma once

#include <string_view>

namespace fairo {

struct FairoConstants {
    static constexpr std::string_view Token = "TokenSavedKey";
    static constexpr std::string_view UserId = "UserIdSavedKey";
    static constexpr std::string_view UserName = "UserName";
    static constexpr std::string_view Email = "UserEmail";
    static constexpr std::string_view Password = "Password";
    // Holds an integer despite its name.
    static constexpr std::string_view TotalScores = "TotalScoreText";
    static constexpr std::string_view TriviaScores = "TriviaScore";
    static constexpr std::string_view VeduRodoScores = "VeduRodoScores";
    static constexpr std::string_view VideoBoothScores = "VideoBoothScores";
    static constexpr std::string_view ScribbleScores = "ScribbleScores";
    static constexpr std::string_view ZadOrRaravErScores = "ZadOrRaravErScores";
    static constexpr std::string_view LuckyDrawScores = "DailyRewardScores";
    // Present only while the event day sent at sign-in is 5 or less.
    static constexpr std::string_view FairoDay = "FairoDay";

    static constexpr int MaxTriviaScores = 15000;
    static constexpr int MaxVideoBoothScores = 7000;
};

}  // namespace fairo
