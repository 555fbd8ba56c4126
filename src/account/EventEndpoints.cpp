/*
 * Builds request descriptions for sign-in, scores, vouchers and videos, and sends nothing itself.
 * Each method picks a URL constant and packs its arguments into a form, a query or the path. Post
 * and GetFor add the bearer flag and a reply test of Code200 unless the caller names another.
 * Sign-in and the two password calls bypass both helpers and do not set that flag.
 */
#include "account/EventEndpoints.h"

#include <string>
#include <utility>

#include "account/FairoUrls.h"

namespace fairo {

namespace {

// Copies the viewed text, so a finished request does not depend on the caller's buffer staying
// alive.
std::string S(std::string_view text) {
    return std::string(text);
}

// The authorised endpoints: a POST of a form, or a GET with the user id as its last segment.
EventRequest Post(std::string_view endpoint, engine::HttpFields form,
                  ReplyTest successTest = ReplyTest::Code200) {
    return {.method = "POST",
            .endpoint = S(endpoint),
            .bearer = true,
            .form = std::move(form),
            .successTest = successTest};
}

// Joins the two with no separator, so the endpoint must bring its own: "list/" and id 42 give
// "list/42". An empty id leaves the endpoint unchanged.
EventRequest GetFor(std::string_view endpoint, std::string_view userId,
                    ReplyTest successTest = ReplyTest::Code200) {
    return {.endpoint = S(endpoint) + S(userId), .bearer = true, .successTest = successTest};
}

}  // namespace

// The reply is judged by Status200, a test no other request here uses.
EventRequest EventEndpoints::Login(std::string_view email, std::string_view password) {
    return {.method = "POST",
            .endpoint = S(FairoUrls::loginUrl),
            .form = {{"email", S(email)},
                     {"password", S(password)},
                     {"device_name", "My Device"},
                     {"device_type", "Mobile"},
                     {"device_id", "xxxx"}},
            .successTest = ReplyTest::Status200};
}

// Names no reply test, so the default of EventRequest applies, not the one in Post.
EventRequest EventEndpoints::ResetPassword(std::string_view email) {
    return {.method = "POST",
            .endpoint = S(FairoUrls::ResetPasswordUrl),
            .form = {{"email", S(email)}}};
}

EventRequest EventEndpoints::VerifyOtp(std::string_view otp, std::string_view newPassword) {
    return {.endpoint = S(FairoUrls::VerifyPasswordUrl),
            .query = {{"otp_code", S(otp)}, {"password", S(newPassword)}}};
}

EventRequest EventEndpoints::Logout(std::string_view userId) {
    return GetFor(FairoUrls::LogoutUrl, userId, ReplyTest::Parses);
}

// Form values are text, so a score of 120 is sent as "120". The game goes out as its WireNumber,
// which must stay in step with the receiver.
EventRequest EventEndpoints::SubmitScore(std::string_view userId, Games game, int scores) {
    return Post(FairoUrls::LeaderboardUrl, {{"user_id", S(userId)},
                                            {"games", std::to_string(WireNumber(game))},
                                            {"scores", std::to_string(scores)}});
}

EventRequest EventEndpoints::MyScores(std::string_view userId) {
    return Post(FairoUrls::GetMyScoresUrl, {{"user_id", S(userId)}});
}

// There is no user id to append, so this sets the bearer flag itself instead of using GetFor.
EventRequest EventEndpoints::TopScorers() {
    return {.endpoint = S(FairoUrls::GetLeaderboardUrl), .bearer = true};
}

EventRequest EventEndpoints::VoucherTotals(std::string_view userId) {
    return GetFor(FairoUrls::RewardUrl, userId);
}

EventRequest EventEndpoints::ClaimVoucher(std::string_view userId) {
    return Post(FairoUrls::AddRewardUrl, {{"user_id", S(userId)}}, ReplyTest::Parses);
}

EventRequest EventEndpoints::Videos(std::string_view userId) {
    return GetFor(FairoUrls::VideosUrl, userId);
}

// The like field is a fixed "1" whatever the current total, so callers pass no count.
EventRequest EventEndpoints::VideoLike(int videoId, std::string_view userId) {
    return Post(
        FairoUrls::UpdateLikesUrl,
        {{"video_id", std::to_string(videoId)}, {"video_likes", "1"}, {"user_id", S(userId)}},
        ReplyTest::Parses);
}

// Shaped like VideoLike but keeps the Code200 default where that one uses Parses, so the two
// replies are judged differently.
EventRequest EventEndpoints::VideoView(int videoId, std::string_view userId) {
    return Post(
        FairoUrls::UpdateViewsUrl,
        {{"video_id", std::to_string(videoId)}, {"video_count", "1"}, {"user_id", S(userId)}});
}

}  // namespace fairo
