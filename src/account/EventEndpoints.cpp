#include "account/EventEndpoints.h"

#include "account/FairoUrls.h"

namespace fairo {

namespace {

std::string S(std::string_view text) {
    return std::string(text);
}

EventRequest Post(std::string_view endpoint, bool bearer, engine::HttpFields form) {
    return {.method = "POST", .endpoint = S(endpoint), .bearer = bearer, .form = std::move(form)};
}

}  // namespace

EventRequest EventEndpoints::Login(std::string_view email, std::string_view password) {
    return Post(FairoUrls::loginUrl, false,
                {{"email", S(email)},
                 {"password", S(password)},
                 {"device_name", "My Device"},
                 {"device_type", "Mobile"},
                 {"device_id", "xxxx"}});
}

EventRequest EventEndpoints::ResetPassword(std::string_view email) {
    return Post(FairoUrls::ResetPasswordUrl, false, {{"email", S(email)}});
}

EventRequest EventEndpoints::VerifyOtp(std::string_view otp, std::string_view newPassword) {
    return {.endpoint = S(FairoUrls::VerifyPasswordUrl),
            .query = {{"otp_code", S(otp)}, {"password", S(newPassword)}}};
}

EventRequest EventEndpoints::MyScores(std::string_view userId) {
    return Post(FairoUrls::GetMyScoresUrl, true, {{"user_id", S(userId)}});
}

EventRequest EventEndpoints::TopScorers() {
    return {.endpoint = S(FairoUrls::GetLeaderboardUrl), .bearer = true};
}

EventRequest EventEndpoints::Videos(std::string_view userId) {
    return {.endpoint = S(FairoUrls::VideosUrl) + S(userId), .bearer = true};
}

EventRequest EventEndpoints::VideoLike(int videoId, std::string_view userId) {
    return Post(
        FairoUrls::UpdateLikesUrl, true,
        {{"video_id", std::to_string(videoId)}, {"video_likes", "1"}, {"user_id", S(userId)}});
}

EventRequest EventEndpoints::VideoView(int videoId, std::string_view userId) {
    return Post(
        FairoUrls::UpdateViewsUrl, true,
        {{"video_id", std::to_string(videoId)}, {"video_count", "1"}, {"user_id", S(userId)}});
}

}  // namespace fairo
