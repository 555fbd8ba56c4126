#include "security/RateLimiter.h"

#include <iterator>

namespace fairo::server {

RateLimiter::RateLimiter(RateLimit limit) : limit_(limit) {}

void RateLimiter::Forget(std::deque<TimePoint>& times, TimePoint now) const {
    while (!times.empty() && times.front() <= now - limit_.window) {
        times.pop_front();
    }
}

bool RateLimiter::Exhausted(const std::string& key, TimePoint now) {
    std::lock_guard lock(mutex_);
    const auto found = failures_.find(key);
    if (found == failures_.end()) {
        return false;
    }
    Forget(found->second, now);
    return found->second.size() >= limit_.failures;
}

void RateLimiter::RecordFailure(const std::string& key, TimePoint now) {
    std::lock_guard lock(mutex_);
    // Now and then drop keys whose failures have all aged out, so memory follows live attackers.
    if (now - lastSweep_ >= limit_.window) {
        for (auto entry = failures_.begin(); entry != failures_.end();) {
            Forget(entry->second, now);
            entry = entry->second.empty() ? failures_.erase(entry) : std::next(entry);
        }
        lastSweep_ = now;
    }
    auto& times = failures_[key];
    Forget(times, now);
    times.push_back(now);
    // Beyond the limit only the latest failures matter: they decide when the key is free again.
    if (times.size() > limit_.failures) {
        times.pop_front();
    }
}

}  // namespace fairo::server
