// Connections for the reads of request threads (and, on a shared database, for the short
// transactions of the limits). SQLite's WAL and PostgreSQL both let them read while the writer
// commits, and each read sees every batch committed before it began. A connection is lent for
// one use and returned; more are opened when all are lent.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "db/DatabaseSource.h"

namespace fairo::server {

class ReadConnections {
  public:
    explicit ReadConnections(DatabaseSource source);

    // A connection whose use failed is closed rather than lent again: a PostgreSQL connection
    // that broke then gives way to a new one.
    template <class Read>
    auto With(Read&& read) {
        Lease lease(*this);
        try {
            return read(*lease.db);
        } catch (...) {
            lease.keep = false;
            throw;
        }
    }

  private:
    struct Lease {
        explicit Lease(ReadConnections& pool);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ReadConnections& pool;
        std::unique_ptr<Database> db;
        bool keep = true;
    };

    DatabaseSource source_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Database>> idle_;
};

}  // namespace fairo::server
