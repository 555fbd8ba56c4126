// A small RAII wrapper over one SQLite connection, for the stores: open in WAL mode with full
// synchronisation (a committed write survives a crash or power loss), run statements with bound
// text, integer and blob parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class SqliteDatabase {
  public:
    using Blob = std::vector<unsigned char>;
    using Value = std::variant<std::monostate, std::int64_t, std::string, Blob>;

    explicit SqliteDatabase(const std::filesystem::path& file);
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Runs one statement with its parameters; throws StoreError on failure.
    void Execute(std::string_view sql, const std::vector<Value>& params = {});
    // The columns of the first row, if any.
    std::optional<std::vector<Value>> QueryRow(std::string_view sql,
                                               const std::vector<Value>& params = {}) const;

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace engine
