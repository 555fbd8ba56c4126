// The wire form of the endpoints that screens call directly, rather than through WebService:
// sign-in, password reset, the leaderboard and the video booth. Text fields go as given,
// without trimming; integers as decimal text.
#pragma once

#include <string>
#include <string_view>

#include "account/EventRequest.h"

namespace fairo {

struct EventEndpoints {
    // The three device fields are fixed. Success: no transport failure and HTTP status 200.
    static EventRequest Login(std::string_view email, std::string_view password);
    static EventRequest ResetPassword(std::string_view email);
    // A GET whose query holds "otp_code" and "password".
    static EventRequest VerifyOtp(std::string_view otp, std::string_view newPassword);
    static EventRequest MyScores(std::string_view userId);
    static EventRequest TopScorers();
    static EventRequest Videos(std::string_view userId);
    static EventRequest VideoLike(int videoId, std::string_view userId);
    static EventRequest VideoView(int videoId, std::string_view userId);
};

}  // namespace fairo
