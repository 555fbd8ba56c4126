// Slows password guessing for each pair of account and client address. The first few failures
// are free; each later one makes the pair wait, twice as long as the last time, up to a longest
// wait. A waiting pair is refused at once with the time left (never by holding the request), a
// success clears the pair, and a pair quiet for the memory span starts afresh. Guesses from one
// address slow only that address's attempts at that account: the owner elsewhere, and everyone
// else behind a shared address, sign in as before. Attempts in flight count as failures to come,
// so a concurrent burst gets no more tries than a sequence. One instance keeps the pairs in memory
// (MemorySignInThrottle); instances sharing a database keep them there (SharedSignInThrottle).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace fairo::server {

struct ThrottlePolicy {
    int freeFailures = 5;
    std::chrono::seconds firstWait{1};
    std::chrono::seconds longestWait{std::chrono::minutes(15)};
    std::chrono::seconds memory{std::chrono::hours(24)};
    // Pairs remembered in memory at most (about 200 bytes each); past it the quietest half is
    // forgotten.
    std::size_t pairs = 100'000;
};

class SignInThrottle {
  protected:
    enum class Outcome { Unknown, Success, Failure };

  public:
    using TimePoint = std::chrono::system_clock::time_point;

    // One admitted attempt; settled when it goes, as neither success nor failure unless told.
    // The throttle must outlive it.
    class Attempt {
      public:
        // `ticket` tells the throttle which of the pair's attempts this is, where it keeps them.
        Attempt(SignInThrottle& throttle, std::string key, std::int64_t ticket = 0)
            : throttle_(&throttle), key_(std::move(key)), ticket_(ticket) {}
        Attempt(Attempt&& other) noexcept;
        Attempt& operator=(Attempt&&) = delete;
        ~Attempt();

        void Succeed();
        void Fail(TimePoint now);

      private:
        void Settle(Outcome outcome, TimePoint now);

        SignInThrottle* throttle_;  // not owned; null once settled
        std::string key_;
        std::int64_t ticket_;
    };

    virtual ~SignInThrottle() = default;

    // An attempt, or how long the pair must wait first.
    virtual std::variant<Attempt, std::chrono::seconds> Admit(const std::string& key,
                                                              TimePoint now) = 0;

  protected:
    explicit SignInThrottle(ThrottlePolicy policy) : policy_(policy) {}

    // Settles an admitted attempt. Runs from destructors: never throws.
    virtual void Settle(const std::string& key, std::int64_t ticket, Outcome outcome,
                        TimePoint now) noexcept = 0;

    // The wait a pair earns with its `failures`th failure; none within the free ones.
    std::optional<std::chrono::seconds> WaitAfter(int failures) const;
    // Past the free failures, one attempt at a time.
    bool Busy(int failures, int pending) const;
    // Whole seconds until `then`, rounded up, so a client that waits them is admitted.
    static std::chrono::seconds SecondsUntil(TimePoint then, TimePoint now);

    ThrottlePolicy policy_;
};

}  // namespace fairo::server
