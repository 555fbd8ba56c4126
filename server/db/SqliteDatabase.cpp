/*
 * Runs SQL on one SQLite connection and reports failures as DatabaseError. Query and Run share a
 * path: Bind finds or prepares the statement for the SQL text and fills in its parameters, then
 * the caller steps it and resets it. Execute bypasses that cache and accepts several statements in
 * one string. The connection is opened without SQLite's own mutex, so two threads must not use the
 * same object at once.
 */
#include "db/SqliteDatabase.h"

#include <sqlite3.h>

namespace fairo::server {

void SqliteDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void SqliteDatabase::ConnectionDeleter::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a handle even when opening fails, so it is owned before the check:
    // Fail reads the error text from it, and it still gets closed.
    connection_.reset(raw);
    if (rc != SQLITE_OK) {
        Fail("cannot open " + file.string());
    }
    // Another process (the "user add" command) may hold the write lock for a moment.
    sqlite3_busy_timeout(connection_.get(), 5000);
    // SQLite keeps synchronous and foreign_keys per connection, so they are set on every open.
    Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
}

// Members are destroyed in reverse order of declaration, so the cached statements are finalised
// before the connection closes.
SqliteDatabase::~SqliteDatabase() = default;

const SqlDialect& SqliteDatabase::Dialect() const {
    static constexpr SqlDialect kSqlite{
        .beginWrite = "BEGIN IMMEDIATE",
        .relaxCommit = "",
        .lockSchema = "",
        .serialKey = "INTEGER PRIMARY KEY",
        .integer = "INTEGER",
        .withoutRowid = "WITHOUT ROWID",
        .legacyVersion = "PRAGMA user_version",
        .setLegacyVersion = "PRAGMA user_version = ",
    };
    return kSqlite;
}

void SqliteDatabase::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(connection_.get(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError("sqlite: " + message);
    }
}

sqlite3_stmt* SqliteDatabase::Bind(const std::string& sql, std::initializer_list<DbValue> params) {
    // The whole SQL text is the key and entries stay until the connection goes, so changing values
    // belong in parameters, not in the text.
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(connection_.get(), sql.c_str(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            Fail("prepare");
        }
        found = statements_.emplace(sql, StatementHandle(raw)).first;
    }
    sqlite3_stmt* statement = found->second.get();
    // SQLite refuses to bind to a statement that is mid-run, and a reset alone keeps the old
    // values, so both calls are needed.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    int index = 1;
    for (const DbValue& param : params) {
        int rc = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&param)) {
            rc = sqlite3_bind_int64(statement, index, *number);
        } else if (const auto* text = std::get_if<std::string>(&param)) {
            // SQLITE_TRANSIENT makes SQLite copy the text, since the cached statement outlives the
            // caller's parameters.
            rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                   SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(statement, index);
        }
        if (rc != SQLITE_OK) {
            Fail("bind");
        }
        ++index;
    }
    return statement;
}

std::vector<DbRow> SqliteDatabase::Query(const std::string& sql,
                                         std::initializer_list<DbValue> params) {
    sqlite3_stmt* statement = Bind(sql, params);
    std::vector<DbRow> rows;
    const int columns = sqlite3_column_count(statement);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        DbRow& row = rows.emplace_back();
        row.reserve(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            switch (sqlite3_column_type(statement, column)) {
                case SQLITE_INTEGER:
                    row.emplace_back(std::int64_t{sqlite3_column_int64(statement, column)});
                    break;
                case SQLITE_NULL:
                    row.emplace_back(nullptr);
                    break;
                // Floating-point and blob columns also arrive here and are returned as strings.
                // The text is fetched before its byte count, so the count describes the converted
                // text.
                default: {
                    const auto* text =
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                    row.emplace_back(std::string(
                        text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
                }
            }
        }
    }
    if (rc != SQLITE_DONE) {
        Fail("step", statement);
    }
    // Ends the statement's read, which would otherwise hold its snapshot while it sits in the
    // cache.
    sqlite3_reset(statement);
    return rows;
}

std::int64_t SqliteDatabase::Run(const std::string& sql, std::initializer_list<DbValue> params) {
    sqlite3_stmt* statement = Bind(sql, params);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        Fail("step", statement);
    }
    sqlite3_reset(statement);
    // SQLite counts rows only for INSERT, UPDATE and DELETE; after other statements this is still
    // the count of the last such one.
    return sqlite3_changes64(connection_.get());
}

void SqliteDatabase::Fail(std::string_view what, sqlite3_stmt* statement) const {
    // The message is copied first, because later calls on the connection can replace it.
    std::string message = "sqlite " + std::string(what) + ": " + sqlite3_errmsg(connection_.get());
    // A statement left mid-step would keep its read snapshot open.
    if (statement != nullptr) {
        sqlite3_reset(statement);
    }
    throw DatabaseError(message);
}

}  // namespace fairo::server
