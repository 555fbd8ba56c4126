/*
 * Keeps one date per user and day in the account store and answers by comparing it with the
 * calendar's today. Reading, writing and removing build the key the same way, so they meet on the
 * same record.
 */
#include "leaderboard/ClaimRecord.h"

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "engine/core/Calendar.h"
#include "engine/core/Runtime.h"

namespace fairo {

namespace {
// The user id is read anew on each call, so another stored user has separate records.
std::string StoredKey(engine::Runtime& runtime, int day) {
    return ClaimRecord::Key(AccountStore(runtime).GetString(FairoConstants::UserId), day);
}
}  // namespace

std::string ClaimRecord::Key(std::string_view userId, int day) {
    // User "42" and day 3 give "IsClaimed-42-3".
    return "IsClaimed-" + std::string(userId) + "-" + std::to_string(day);
}

bool ClaimRecord::IsClaimedToday(engine::Runtime& runtime, int day) {
    const auto date = engine::Date::Parse(AccountStore(runtime).GetString(StoredKey(runtime, day)));
    // An entry that yields no date counts as not claimed.
    return date && *date == runtime.GetService<engine::Calendar>().Today();
}

void ClaimRecord::MarkClaimedToday(engine::Runtime& runtime, int day) {
    AccountStore(runtime).SetString(StoredKey(runtime, day),
                                    runtime.GetService<engine::Calendar>().Today().Format());
}

void ClaimRecord::Remove(engine::Runtime& runtime, int day) {
    AccountStore(runtime).DeleteKey(StoredKey(runtime, day));
}

}  // namespace fairo
