// The wire form of every endpoint of the event API: method, path, form or query fields, the
// bearer header, and each one's test of success. Screens send these directly; WebService
// adapts four of them to its callbacks. Text fields go as given, without trimming; integers as
// decimal text; a user id is the stored one, as a form field or as the last path segment.
#pragma once

#include <string_view>

#include "account/EventRequest.h"
#include "account/Games.h"

namespace fairo {

struct EventEndpoints {
    // The three device fields are fixed. Success: no transport failure and HTTP status 200.
    static EventRequest Login(std::string_view email, std::string_view password);
    static EventRequest ResetPassword(std::string_view email);
    // A GET whose query holds "otp_code" and "password".
    static EventRequest VerifyOtp(std::string_view otp, std::string_view newPassword);
    // The reply's members are not read.
    static EventRequest Logout(std::string_view userId);
    // "games" is the game's wire number; "scores" the game's own total, not an increment.
    static EventRequest SubmitScore(std::string_view userId, Games game, int scores);
    static EventRequest MyScores(std::string_view userId);
    static EventRequest TopScorers();
    static EventRequest VoucherTotals(std::string_view userId);
    // The voucher screen reads "code" itself (as an integer), so any JSON body passes here.
    static EventRequest ClaimVoucher(std::string_view userId);
    static EventRequest Videos(std::string_view userId);
    // The reply is not used beyond logging.
    static EventRequest VideoLike(int videoId, std::string_view userId);
    static EventRequest VideoView(int videoId, std::string_view userId);
};

}  // namespace fairo
