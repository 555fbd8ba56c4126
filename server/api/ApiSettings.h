// What the API's behaviour depends on beyond the data: costs, limits, the voucher weights, the
// clock and where the outbox is. Defaults are those of a real fair; tests lower the costs and
// move the clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

#include "Clock.h"
#include "Log.h"
#include "api/RewardDraw.h"
#include "security/PasswordHasher.h"
#include "security/RateLimiter.h"
#include "store/Sessions.h"

namespace fairo::server {

// The highest ceiling a game's score may be given: six games at it still sum to a total that
// fits the 32-bit integers the app stores.
inline constexpr std::int64_t kHighestScoreCeiling = std::numeric_limits<std::int32_t>::max() / 6;

struct ApiSettings {
    PasswordCost passwordCost;
    // Failed sign-ins, per account and per client address (a fair's visitors often share one
    // address on the venue's network, hence the higher allowance).
    RateLimit signInFailuresPerAccount{100, std::chrono::hours(1)};
    RateLimit signInFailuresPerAddress{1000, std::chrono::hours(1)};
    // Failed reset confirmations per client address, and in total: a code names no account, so
    // the total bounds how fast anyone can sweep the million six-digit codes.
    RateLimit codeFailuresPerAddress{20, std::chrono::minutes(15)};
    RateLimit codeFailuresTotal{200, std::chrono::minutes(15)};
    std::chrono::seconds codeLifetime{std::chrono::minutes(10)};
    TokenPolicy tokens;
    // The most one game's score may be; a higher submission is refused as implausible.
    std::int64_t scoreCeiling = 1'000'000;
    std::vector<RewardWeight> rewardWeights = RewardDraw::DefaultWeights();
    int hashThreads = 2;
    Clock clock = [] {
        return std::chrono::system_clock::now();
    };
    // Reset codes are delivered here, one line each (there is no mail server).
    std::filesystem::path outbox;
    LogSink log = StandardErrorLog();
};

}  // namespace fairo::server
