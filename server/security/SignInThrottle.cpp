#include "security/SignInThrottle.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace fairo::server {

namespace {

// Whole seconds, rounded up, so a client that waits them is admitted.
std::chrono::seconds SecondsUntil(SignInThrottle::TimePoint then, SignInThrottle::TimePoint now) {
    return std::max(std::chrono::ceil<std::chrono::seconds>(then - now), std::chrono::seconds(1));
}

}  // namespace

SignInThrottle::Attempt::Attempt(Attempt&& other) noexcept
    : throttle_(other.throttle_), key_(std::move(other.key_)) {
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
    throttle_ = nullptr;
    std::lock_guard lock(throttle.mutex_);
    const auto found = throttle.entries_.find(key_);
    if (found == throttle.entries_.end()) {
        return;
    }
    Entry& entry = found->second;
    --entry.pending;
    if (outcome == Outcome::Success) {
        entry.failures = 0;
        entry.waitUntil = {};
    } else if (outcome == Outcome::Failure) {
        ++entry.failures;
        entry.lastFailure = now;
        const ThrottlePolicy& policy = throttle.policy_;
        const int beyond = entry.failures - policy.freeFailures;
        if (beyond >= 0) {
            // Doubling from the first wait; past 30 doublings only the longest wait matters.
            const auto doubled = policy.firstWait * (std::int64_t{1} << std::min(beyond, 30));
            entry.waitUntil = now + std::min(doubled, policy.longestWait);
        }
    }
    if (entry.failures == 0 && entry.pending == 0) {
        throttle.entries_.erase(found);
    }
}

SignInThrottle::SignInThrottle(ThrottlePolicy policy) : policy_(policy) {}

void SignInThrottle::Sweep(TimePoint now) {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        const bool forgotten =
            entry->second.pending == 0 && now - entry->second.lastFailure >= policy_.memory;
        entry = forgotten ? entries_.erase(entry) : std::next(entry);
    }
    lastSweep_ = now;
}

void SignInThrottle::ForgetQuietestHalf() {
    std::vector<decltype(entries_)::iterator> idle;
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->second.pending == 0) {
            idle.push_back(entry);
        }
    }
    const auto half = idle.begin() + static_cast<std::ptrdiff_t>(idle.size() / 2);
    std::nth_element(idle.begin(), half, idle.end(), [](const auto& a, const auto& b) {
        return a->second.lastFailure < b->second.lastFailure;
    });
    for (auto entry = idle.begin(); entry != half; ++entry) {
        entries_.erase(*entry);
    }
}

std::variant<SignInThrottle::Attempt, std::chrono::seconds> SignInThrottle::Admit(
    const std::string& key, TimePoint now) {
    std::lock_guard lock(mutex_);
    // Now and then drop quiet pairs, so memory follows live guessing.
    if (now - lastSweep_ >= policy_.memory / 24) {
        Sweep(now);
    }
    // Guesses at ever new pairs would otherwise grow the memory for a day.
    if (entries_.size() >= policy_.pairs && !entries_.contains(key)) {
        Sweep(now);
        if (entries_.size() >= policy_.pairs) {
            ForgetQuietestHalf();
        }
    }
    Entry& entry = entries_[key];
    if (entry.failures > 0 && now - entry.lastFailure >= policy_.memory) {
        entry.failures = 0;
        entry.waitUntil = {};
    }
    if (now < entry.waitUntil) {
        return SecondsUntil(entry.waitUntil, now);
    }
    // Attempts in flight count as failures to come, so a concurrent burst gets no more
    // tries than a sequence; past the free ones, one at a time.
    if (entry.failures + entry.pending >= std::max(policy_.freeFailures, entry.failures + 1)) {
        return std::chrono::seconds(1);
    }
    ++entry.pending;
    return Attempt(*this, key);
}

}  // namespace fairo::server
