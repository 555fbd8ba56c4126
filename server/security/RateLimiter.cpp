/*
 * An admitted attempt is settled once: moving it or calling Fail clears its limiter pointer, and
 * the destructor reports as harmless only an attempt that still holds one.
 */
#include "security/RateLimiter.h"

namespace fairo::server {

RateLimiter::Attempt::Attempt(Attempt&& other) noexcept
    : limiter_(other.limiter_), key_(std::move(other.key_)), ticket_(other.ticket_) {
    other.limiter_ = nullptr;
}

RateLimiter::Attempt::~Attempt() {
    if (limiter_ != nullptr) {
        limiter_->Settle(key_, ticket_, std::nullopt);
    }
}

void RateLimiter::Attempt::Fail(TimePoint now) {
    if (limiter_ != nullptr) {
        limiter_->Settle(key_, ticket_, now);
        limiter_ = nullptr;
    }
}

}  // namespace fairo::server
