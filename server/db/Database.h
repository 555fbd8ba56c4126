// One connection to the event database, whichever engine holds it: the embedded SQLite file
// (SqliteDatabase) or a PostgreSQL server shared by several instances (PostgresDatabase). The
// stores speak SQL both engines take, with parameters as `?` or `?N` (always bound, never
// spliced into the text); the few differences of dialect are the backend's SqlDialect. Not
// thread-safe: each thread uses its own connection.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace fairo::server {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using DbValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using DbRow = std::vector<DbValue>;

std::int64_t AsInt(const DbValue& value);
const std::string& AsText(const DbValue& value);

// What the two engines spell differently.
struct SqlDialect {
    // Begins a transaction that writes; SQLite takes the write lock at once, so a read followed
    // by a write cannot deadlock against another writer.
    const char* beginWrite;
    // Run inside a transaction that may lose its last moments in a crash (limits, not data):
    // its commit then need not wait for the disk.
    const char* relaxCommit;
    // Run first in the schema's transaction: keeps servers that start at once apart.
    const char* lockSchema;
    // Column types and table options of the schema.
    const char* serialKey;
    const char* integer;
    const char* withoutRowid;
    // Reads and writes the version a database carried before the schema_version table; empty
    // where there was no such thing.
    const char* legacyVersion;
    const char* setLegacyVersion;
};

class Database {
  public:
    virtual ~Database() = default;

    // Runs one or more statements without parameters (schema, transaction control).
    virtual void Execute(const std::string& sql) = 0;
    virtual std::vector<DbRow> Query(const std::string& sql,
                                     std::initializer_list<DbValue> params = {}) = 0;
    // Runs a statement that returns no rows; answers the number of rows it changed.
    virtual std::int64_t Run(const std::string& sql,
                             std::initializer_list<DbValue> params = {}) = 0;
    virtual const SqlDialect& Dialect() const = 0;

    void BeginWrite() { Execute(Dialect().beginWrite); }
};

}  // namespace fairo::server
