/*
 * Admit reserves a place for the key and hands out an Attempt, which gives it back through Settle:
 * with a time when it failed, without one when it is destroyed unsettled. The mutex guards the
 * entries, and Forget runs with it held.
 */
#include "security/RateLimiter.h"

#include <iterator>

namespace fairo::server {

RateLimiter::Attempt::Attempt(Attempt&& other) noexcept
    : limiter_(other.limiter_), key_(std::move(other.key_)) {
    // Empties the source, so its destructor does not settle the same attempt twice.
    other.limiter_ = nullptr;
}

RateLimiter::Attempt::~Attempt() {
    if (limiter_ != nullptr) {
        limiter_->Settle(key_, std::nullopt);
    }
}

void RateLimiter::Attempt::Fail(TimePoint now) {
    if (limiter_ != nullptr) {
        limiter_->Settle(key_, now);
        limiter_ = nullptr;
    }
}

RateLimiter::RateLimiter(RateLimit limit) : limit_(limit) {}

// Times are expected oldest first, so the loop stops at the first still inside the window; a
// failure exactly one window old is dropped.
void RateLimiter::Forget(std::deque<TimePoint>& times, TimePoint now) const {
    while (!times.empty() && times.front() <= now - limit_.window) {
        times.pop_front();
    }
}

std::optional<RateLimiter::Attempt> RateLimiter::Admit(const std::string& key, TimePoint now) {
    std::lock_guard lock(mutex_);
    // Now and then drop keys whose failures have all aged out, so memory follows live attackers.
    if (now - lastSweep_ >= limit_.window) {
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            Forget(entry->second.failures, now);
            // A key with attempts in progress stays, or their pending count would be lost.
            const bool idle = entry->second.failures.empty() && entry->second.pending == 0;
            entry = idle ? entries_.erase(entry) : std::next(entry);
        }
        lastSweep_ = now;
    }
    Entry& entry = entries_[key];
    Forget(entry.failures, now);
    // With a limit of 5, 3 failures and 2 pending attempts refuse the next one.
    if (entry.failures.size() + entry.pending >= limit_.failures) {
        return std::nullopt;
    }
    ++entry.pending;
    return Attempt(*this, key);
}

void RateLimiter::Settle(const std::string& key, std::optional<TimePoint> failedAt) {
    std::lock_guard lock(mutex_);
    Entry& entry = entries_[key];
    if (entry.pending > 0) {
        --entry.pending;
    }
    if (failedAt) {
        entry.failures.push_back(*failedAt);
        // Beyond the limit only the latest failures matter: they decide when the key is free.
        if (entry.failures.size() > limit_.failures) {
            entry.failures.pop_front();
        }
    }
}

}  // namespace fairo::server
