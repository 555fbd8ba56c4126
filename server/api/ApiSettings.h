// What the API's behaviour depends on beyond the data: costs, limits, the voucher weights, the
// clock and where the outbox is. Defaults are those of a real fair; tests lower the costs and
// move the clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Clock.h"
#include "Log.h"
#include "api/RewardDraw.h"
#include "api/TaskPool.h"
#include "organiser/OrganiserSettings.h"
#include "security/PasswordHasher.h"
#include "security/RateLimiter.h"
#include "security/SignInThrottle.h"
#include "store/Sessions.h"

namespace fairo::server {

// The highest ceiling a game's score may be given: six games at it still sum to a total that
// fits the 32-bit integers the app stores.
inline constexpr std::int64_t kHighestScoreCeiling = std::numeric_limits<std::int32_t>::max() / 6;

struct ApiSettings {
    PasswordCost passwordCost;
    // Failed sign-ins slow down each pair of account and client address on its own.
    ThrottlePolicy signInThrottle;
    // Password hashing waits in a queue per client address. Past either bound a sign-in is
    // refused at once (429 for its address, 503 when the whole queue is full), and one that
    // waited longer than its client would, or whose client has closed its connection, is dropped
    // unhashed.
    QueueLimits hashQueue{64, 512};
    std::chrono::seconds hashQueueWait{15};
    // Reset codes asked for, per client address and per email address (known or not), and
    // wrong codes per client address. A code lives as long as the per-email window, so while
    // requests for an email are refused its owner holds a live code from one that was not.
    RateLimit codeRequestsPerAddress{30, std::chrono::hours(1)};
    RateLimit codeRequestsPerEmail{5, std::chrono::hours(1)};
    RateLimit codeFailuresPerAddress{20, std::chrono::minutes(15)};
    std::chrono::seconds codeLifetime{std::chrono::hours(1)};
    TokenPolicy tokens;
    // The organisers' page: its sessions and live feeds.
    OrganiserSettings organiser;
    // The most one game's score may be; a higher submission is refused as implausible.
    std::int64_t scoreCeiling = 1'000'000;
    std::vector<RewardWeight> rewardWeights = RewardDraw::DefaultWeights();
    int hashThreads = 2;
    Clock clock = [] {
        return std::chrono::system_clock::now();
    };
    // Reset codes are delivered here, one line each (there is no mail server).
    std::filesystem::path outbox;
    // Videos and thumbnails are served from here, and organisers' uploads stored below it.
    std::filesystem::path mediaFolder;
    LogSink log = StandardErrorLog();
    // The address the catalogue gives for a video's or thumbnail's stored name.
    std::function<std::string(const std::string&)> mediaAddress = [](const std::string& stored) {
        return stored;
    };
};

}  // namespace fairo::server
