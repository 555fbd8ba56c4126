// One connection to a PostgreSQL server holding the event data that several instances of the
// server share. Statements are translated from the stores' `?` parameters to PostgreSQL's `$N`
// and prepared once per connection. Commits wait for the server's disk (the server's
// synchronous_commit), so an acknowledged write is as durable as on SQLite.
#pragma once

#include <memory>
#include <string>

#include "db/Database.h"

namespace fairo::server {

class PostgresDatabase final : public Database {
  public:
    // `url` is a libpq connection address, "postgresql://USER@HOST:PORT/NAME?...".
    explicit PostgresDatabase(const std::string& url);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    void Execute(const std::string& sql) override;
    std::vector<DbRow> Query(const std::string& sql,
                             std::initializer_list<DbValue> params = {}) override;
    std::int64_t Run(const std::string& sql, std::initializer_list<DbValue> params = {}) override;
    const SqlDialect& Dialect() const override;

    // The statement with `?` and `?N` parameters written as `$N`; quoted text is left alone.
    static std::string NumberedParameters(const std::string& sql);

  private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace fairo::server
