/*
 * Ends each sign-in attempt once, whichever of Succeed, Fail or the destructor comes first, and
 * works out the waits and the in-flight limit for derived throttles.
 */
#include "security/SignInThrottle.h"

#include <algorithm>

namespace fairo::server {

SignInThrottle::Attempt::Attempt(Attempt&& other) noexcept
    : throttle_(other.throttle_), key_(std::move(other.key_)), ticket_(other.ticket_) {
    other.throttle_ = nullptr;
}

SignInThrottle::Attempt::~Attempt() {
    Settle(Outcome::Unknown, {});
}

void SignInThrottle::Attempt::Succeed() {
    Settle(Outcome::Success, {});
}

void SignInThrottle::Attempt::Fail(TimePoint now) {
    Settle(Outcome::Failure, now);
}

void SignInThrottle::Attempt::Settle(Outcome outcome, TimePoint now) {
    if (throttle_ == nullptr) {
        return;
    }
    SignInThrottle& throttle = *throttle_;
    // Cleared before the call, so the destructor that runs after Succeed or Fail settles nothing
    // more.
    throttle_ = nullptr;
    throttle.Settle(key_, ticket_, outcome, now);
}

std::optional<std::chrono::seconds> SignInThrottle::WaitAfter(int failures) const {
    // With the default policy the fifth failure waits 1 second, the eighth 8, and the fifteenth
    // 900, cut down from 1024.
    const int beyond = failures - policy_.freeFailures;
    if (beyond < 0) {
        return std::nullopt;
    }
    // Doubling from the first wait; past 30 doublings only the longest wait matters.
    const auto doubled = policy_.firstWait * (std::int64_t{1} << std::min(beyond, 30));
    return std::min<std::chrono::seconds>(doubled, policy_.longestWait);
}

bool SignInThrottle::Busy(int failures, int pending) const {
    // With 5 free, 3 failures allow two attempts at once; from 4 failures on, one pending attempt
    // makes the pair busy.
    return failures + pending >= std::max(policy_.freeFailures, failures + 1);
}

std::chrono::seconds SignInThrottle::SecondsUntil(TimePoint then, TimePoint now) {
    return std::max(std::chrono::ceil<std::chrono::seconds>(then - now), std::chrono::seconds(1));
}

}  // namespace fairo::server
