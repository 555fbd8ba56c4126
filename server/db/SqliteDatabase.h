// One SQLite connection of the event server: WAL journal with full synchronisation, so a
// committed transaction survives a crash or power loss before its reply goes out. Statements are
// prepared once per connection and cached by their text.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "db/Database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fairo::server {

class SqliteDatabase final : public Database {
  public:
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Execute(const std::string& sql) override;
    std::vector<DbRow> Query(const std::string& sql,
                             std::initializer_list<DbValue> params = {}) override;
    std::int64_t Run(const std::string& sql, std::initializer_list<DbValue> params = {}) override;
    const SqlDialect& Dialect() const override;

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    struct ConnectionDeleter {
        void operator()(sqlite3* connection) const;
    };

    sqlite3_stmt* Bind(const std::string& sql, std::initializer_list<DbValue> params);
    [[noreturn]] void Fail(std::string_view what, sqlite3_stmt* statement = nullptr) const;

    std::unique_ptr<sqlite3, ConnectionDeleter> connection_;
    std::unordered_map<std::string, StatementHandle> statements_;
};

}  // namespace fairo::server
