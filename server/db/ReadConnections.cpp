/*
 * Lends a database connection for as long as a Lease lives, the most recently returned one first,
 * and opens a new one when none is idle.
 */
#include "db/ReadConnections.h"

#include <utility>

namespace fairo::server {

ReadConnections::ReadConnections(DatabaseSource source) : source_(std::move(source)) {}

ReadConnections::Lease::Lease(ReadConnections& owner) : pool(owner) {
    {
        std::lock_guard lock(pool.mutex_);
        if (!pool.idle_.empty()) {
            db = std::move(pool.idle_.back());
            pool.idle_.pop_back();
            return;
        }
    }
    // The mutex is released by now, so a slow open does not hold up other leases.
    db = pool.source_.Open();
}

ReadConnections::Lease::~Lease() {
    if (!keep) {
        return;
    }
    std::lock_guard lock(pool.mutex_);
    pool.idle_.push_back(std::move(db));
}

}  // namespace fairo::server
