// Slows password guessing for each pair of account and client address. The first few failures
// are free; each later one makes the pair wait, twice as long as the last time, up to a longest
// wait. A waiting pair is refused at once with the time left (never by holding the request), a
// success clears the pair, and a pair quiet for the memory span starts afresh. Guesses from one
// address slow only that address's attempts at that account: the owner elsewhere, and everyone
// else behind a shared address, sign in as before. Kept in memory like the rate limits.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

namespace fairo::server {

struct ThrottlePolicy {
    int freeFailures = 5;
    std::chrono::seconds firstWait{1};
    std::chrono::seconds longestWait{std::chrono::minutes(15)};
    std::chrono::seconds memory{std::chrono::hours(24)};
    // Pairs remembered at most (about 200 bytes each); past it the quietest half is forgotten.
    std::size_t pairs = 100'000;
};

class SignInThrottle {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    // One admitted attempt; settled when it goes, as neither success nor failure unless told.
    // The throttle must outlive it.
    class Attempt {
      public:
        Attempt(SignInThrottle& throttle, std::string key)
            : throttle_(&throttle), key_(std::move(key)) {}
        Attempt(Attempt&& other) noexcept;
        Attempt& operator=(Attempt&&) = delete;
        ~Attempt();

        void Succeed();
        void Fail(TimePoint now);

      private:
        enum class Outcome { Unknown, Success, Failure };
        void Settle(Outcome outcome, TimePoint now);

        SignInThrottle* throttle_;  // not owned; null once settled
        std::string key_;
    };

    explicit SignInThrottle(ThrottlePolicy policy);

    // An attempt, or how long the pair must wait first.
    std::variant<Attempt, std::chrono::seconds> Admit(const std::string& key, TimePoint now);

  private:
    struct Entry {
        int failures = 0;
        int pending = 0;
        TimePoint lastFailure{};
        TimePoint waitUntil{};
    };

    void Sweep(TimePoint now);
    void ForgetQuietestHalf();

    ThrottlePolicy policy_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    TimePoint lastSweep_{};
};

}  // namespace fairo::server
