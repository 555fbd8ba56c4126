/*
 * Runs each statement through the same cycle: Prepare compiles it and binds the values, the caller
 * steps it, and the Statement finalizes it on return or throw. Execute discards rows, while
 * QueryRow copies out the first. The connection is opened without SQLite's own mutex, so two
 * threads must not use one object at the same time.
 */
#include "engine/store/SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <memory>

#include "engine/store/KeyValueStore.h"

namespace engine {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Only the first statement in the text is compiled; anything after it is ignored.
Statement Prepare(sqlite3* db, std::string_view sql,
                  const std::vector<SqliteDatabase::Value>& params) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) !=
        SQLITE_OK)
        throw StoreError(std::string("SQL error: ") + sqlite3_errmsg(db));
    Statement stmt(raw, &sqlite3_finalize);
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] fills the first question mark.
        const int index = static_cast<int>(i) + 1;
        const auto& p = params[i];
        if (const auto* n = std::get_if<std::int64_t>(&p)) {
            sqlite3_bind_int64(raw, index, *n);
        } else if (const auto* s = std::get_if<std::string>(&p)) {
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the statement doesn't depend on
            // the lifetime of params.
            sqlite3_bind_text(raw, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        } else if (const auto* b = std::get_if<SqliteDatabase::Blob>(&p)) {
            sqlite3_bind_blob(raw, index, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(raw, index);
        }
    }
    return stmt;
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    // Files the stores create are the user's alone.
    const mode_t previous = umask(077);
    const int rc =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The mask belongs to the whole process, so it is put back before anything can throw. Under
    // 077, SQLite's default mode 0644 becomes 0600.
    umask(previous);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle. Its message must be copied before the
        // close, and the close is needed here because a throwing constructor never reaches the
        // destructor.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("Cannot open " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(db_, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
}

SqliteDatabase::~SqliteDatabase() {
    // sqlite3_close refuses while statements are open; none are, as each call finalizes its own.
    sqlite3_close(db_);
}

void SqliteDatabase::Execute(std::string_view sql, const std::vector<Value>& params) {
    Statement stmt = Prepare(db_, sql, params);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw StoreError(std::string("SQL error: ") + sqlite3_errmsg(db_));
}

std::optional<std::vector<SqliteDatabase::Value>> SqliteDatabase::QueryRow(
    std::string_view sql, const std::vector<Value>& params) const {
    Statement stmt = Prepare(db_, sql, params);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        throw StoreError(std::string("SQL error: ") + sqlite3_errmsg(db_));
    std::vector<Value> row;
    for (int i = 0; i < sqlite3_column_count(stmt.get()); ++i) {
        switch (sqlite3_column_type(stmt.get(), i)) {
            case SQLITE_INTEGER:
                row.emplace_back(std::int64_t{sqlite3_column_int64(stmt.get(), i)});
                break;
            case SQLITE_TEXT:
                // The byte count is passed so that text with embedded zero bytes stays whole. The
                // copy is needed because SQLite's buffer goes with the statement.
                row.emplace_back(
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), i)),
                                static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), i))));
                break;
            case SQLITE_BLOB: {
                const auto* data =
                    static_cast<const unsigned char*>(sqlite3_column_blob(stmt.get(), i));
                row.emplace_back(Blob(data, data + sqlite3_column_bytes(stmt.get(), i)));
                break;
            }
            default:
                // NULL lands here, and so would a floating-point column.
                row.emplace_back(std::monostate{});
        }
    }
    return row;
}

}  // namespace engine
