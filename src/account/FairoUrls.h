// Endpoint paths of the event server, relative to its base address (which ends in "admin/").
// Paths ending in "/" take the user id as their last segment.
#pragma once

#include <string_view>

namespace fairo {

struct FairoUrls {
    // The build's default base address (the FAIRO_BASE_URL cache variable); the app's
    // --server option replaces it through ServerSettings.
    static std::string_view DefaultBaseUrl();

    static constexpr std::string_view loginUrl = "api/login";
    static constexpr std::string_view ResetPasswordUrl = "api/forgot-password";
    static constexpr std::string_view VerifyPasswordUrl = "api/verify_otp";
    static constexpr std::string_view LogoutUrl = "api/logout/";
    static constexpr std::string_view LeaderboardUrl = "api/leaderboard";
    static constexpr std::string_view GetMyScoresUrl = "api/getscores";
    static constexpr std::string_view GetLeaderboardUrl = "api/getTopScorers";
    static constexpr std::string_view VideosUrl = "api/videos/";
    static constexpr std::string_view UpdateLikesUrl = "api/video-likes";
    static constexpr std::string_view UpdateViewsUrl = "api/video-views-count";
    static constexpr std::string_view RewardUrl = "api/get-reward-list/";
    static constexpr std::string_view AddRewardUrl = "api/add-reward";
};

}  // namespace fairo
