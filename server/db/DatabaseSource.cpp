/*
 * Chooses the engine by the address: an empty one opens the SQLite file, any other a PostgreSQL
 * connection.
 */
#include "db/DatabaseSource.h"

#include <stdexcept>

#include "db/PostgresDatabase.h"
#include "db/SqliteDatabase.h"

namespace fairo::server {

DatabaseSource::DatabaseSource(std::string url, std::filesystem::path sqliteFile)
    : url_(std::move(url)), sqliteFile_(std::move(sqliteFile)) {
    // Checked once here, so Open need only ask whether the address is empty.
    if (!url_.empty() && !url_.starts_with("postgresql://") && !url_.starts_with("postgres://")) {
        throw std::invalid_argument("the database must be a postgresql:// address");
    }
}

std::unique_ptr<Database> DatabaseSource::Open() const {
    if (Shared()) {
        return std::make_unique<PostgresDatabase>(url_);
    }
    return std::make_unique<SqliteDatabase>(sqliteFile_);
}

}  // namespace fairo::server
