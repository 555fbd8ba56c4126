/*
 * Keeps one PostgreSQL server for the whole test process, created by the first call that asks for
 * it and destroyed by googletest's global tear-down. A mutex covers both, so tests may ask from
 * several threads.
 */
#include "TestPostgres.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>

namespace fairo::server::test {

namespace {

class PostgresEnvironment : public ::testing::Environment {
  public:
    void TearDown() override {
        std::lock_guard lock(mutex_);
        server_.reset();
    }

    static PostgresServer& Server() {
        std::lock_guard lock(mutex_);
        if (!server_) {
            server_ = std::make_unique<PostgresServer>();
        }
        // The lock covers only the creation. The reference stays valid until TearDown destroys the
        // server.
        return *server_;
    }

  private:
    static inline std::mutex mutex_;
    static inline std::unique_ptr<PostgresServer> server_;
};

// Stops the server after the last test of the binary, whichever test started it.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

}  // namespace

PostgresServer& TestPostgres() {
    return PostgresEnvironment::Server();
}

bool TestsUsePostgres() {
    const char* database = std::getenv("FAIRO_TEST_DATABASE");
    // The null check comes first, since a string_view cannot be built from a null pointer.
    return database != nullptr && std::string_view(database) == "postgresql";
}

}  // namespace fairo::server::test
