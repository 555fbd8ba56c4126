#include "security/MemoryRateLimiter.h"

#include <iterator>

namespace fairo::server {

void MemoryRateLimiter::Forget(std::deque<TimePoint>& times, TimePoint now) const {
    while (!times.empty() && times.front() <= now - limit_.window) {
        times.pop_front();
    }
}

std::optional<RateLimiter::Attempt> MemoryRateLimiter::Admit(const std::string& key,
                                                             TimePoint now) {
    std::lock_guard lock(mutex_);
    // Now and then drop keys whose failures have all aged out, so memory follows live attackers.
    if (now - lastSweep_ >= limit_.window) {
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            Forget(entry->second.failures, now);
            const bool idle = entry->second.failures.empty() && entry->second.pending == 0;
            entry = idle ? entries_.erase(entry) : std::next(entry);
        }
        lastSweep_ = now;
    }
    Entry& entry = entries_[key];
    Forget(entry.failures, now);
    if (entry.failures.size() + entry.pending >= limit_.failures) {
        return std::nullopt;
    }
    ++entry.pending;
    return Attempt(*this, key);
}

void MemoryRateLimiter::Settle(const std::string& key, std::int64_t,
                               std::optional<TimePoint> failedAt) noexcept {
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
