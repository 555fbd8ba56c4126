/*
 * Counts open connections under one mutex: Take reserves a place, and destroying that Place gives
 * it back through Release.
 */
#include "http/ConnectionCount.h"

namespace fairo::server {

std::unique_ptr<ConnectionCount::Place> ConnectionCount::Take(const std::string& address) {
    std::lock_guard lock(mutex_);
    std::size_t& mine = byAddress_[address];
    if (total_ >= limitTotal_ || mine >= limitPerAddress_) {
        // The lookup above adds a zero entry for a new address, which must not linger after a
        // refusal.
        if (mine == 0) {
            byAddress_.erase(address);
        }
        return nullptr;
    }
    ++mine;
    ++total_;
    return std::make_unique<Place>(*this, address);
}

void ConnectionCount::Release(const std::string& address) {
    std::lock_guard lock(mutex_);
    --total_;
    if (--byAddress_[address] == 0) {
        byAddress_.erase(address);
    }
}

}  // namespace fairo::server
