// The device's record of a voucher claim: the key "IsClaimed-" + user id + "-" + day holds the
// local date of the claim as "dd-MM-yyyy". A claim counts only on its own date, so a day
// claimed on an earlier date reads as not claimed.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace fairo {

struct ClaimRecord {
    static std::string Key(std::string_view userId, int day);
    // The stored user's record of `day` holds today's date.
    static bool IsClaimedToday(engine::Runtime& runtime, int day);
    // Writes today's date into the stored user's record of `day`.
    static void MarkClaimedToday(engine::Runtime& runtime, int day);
    static void Remove(engine::Runtime& runtime, int day);
};

}  // namespace fairo
