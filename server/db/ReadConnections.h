// Connections for the reads of request threads. WAL lets them read while the writer commits, and
// each sees every batch committed before its read began. A connection is lent for one read and
// returned; more are opened when all are lent.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "db/Database.h"

namespace fairo::server {

class ReadConnections {
  public:
    explicit ReadConnections(std::filesystem::path file);

    template <class Read>
    auto With(Read&& read) {
        Lease lease(*this);
        return read(*lease.db);
    }

  private:
    struct Lease {
        explicit Lease(ReadConnections& pool);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ReadConnections& pool;
        std::unique_ptr<Database> db;
    };

    std::filesystem::path file_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Database>> idle_;
};

}  // namespace fairo::server
