// One SQLite connection of the event server: WAL journal with full synchronisation, so a
// committed transaction survives a crash or power loss before its reply goes out. Statements are
// prepared once per connection and cached by their text. Not thread-safe: each thread uses its
// own connection (the writer thread one, request threads one each from ReadConnections).
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace fairo::server {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using DbValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using DbRow = std::vector<DbValue>;

std::int64_t AsInt(const DbValue& value);
const std::string& AsText(const DbValue& value);

class Database {
  public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one or more statements without parameters (schema, transaction control).
    void Execute(const std::string& sql);
    std::vector<DbRow> Query(const std::string& sql, std::initializer_list<DbValue> params = {});
    // Runs a statement that returns no rows; answers the number of rows it changed.
    std::int64_t Run(const std::string& sql, std::initializer_list<DbValue> params = {});
    std::int64_t LastInsertId() const;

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
