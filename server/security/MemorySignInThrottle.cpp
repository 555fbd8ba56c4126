#include "security/MemorySignInThrottle.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace fairo::server {

void MemorySignInThrottle::Settle(const std::string& key, std::int64_t, Outcome outcome,
                                  TimePoint now) noexcept {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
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
        if (const auto wait = WaitAfter(entry.failures)) {
            entry.waitUntil = now + *wait;
        }
    }
    if (entry.failures == 0 && entry.pending == 0) {
        entries_.erase(found);
    }
}

void MemorySignInThrottle::Sweep(TimePoint now) {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        const bool forgotten =
            entry->second.pending == 0 && now - entry->second.lastFailure >= policy_.memory;
        entry = forgotten ? entries_.erase(entry) : std::next(entry);
    }
    lastSweep_ = now;
}

void MemorySignInThrottle::ForgetQuietestHalf() {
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

std::variant<SignInThrottle::Attempt, std::chrono::seconds> MemorySignInThrottle::Admit(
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
    if (Busy(entry.failures, entry.pending)) {
        return std::chrono::seconds(1);
    }
    ++entry.pending;
    return Attempt(*this, key);
}

}  // namespace fairo::server
