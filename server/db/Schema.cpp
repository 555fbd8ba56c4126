/*
 * Brings a database up to the current schema by running the scripts of kMigrations one at a time.
 * The version stored in the database is also the index of the next script, so the order of the
 * array is the order of the upgrades, and a new one goes at the end. Each pass of the loop reads
 * that version, runs one script and stores the next number in a single transaction.
 */
#include "db/Schema.h"

#include <array>

namespace fairo::server {

namespace {

// Append only: a released migration is never edited.
constexpr std::array<const char*, 4> kMigrations = {
    R"sql(
    CREATE TABLE accounts (
        id INTEGER PRIMARY KEY,
        email TEXT NOT NULL,
        email_key TEXT NOT NULL UNIQUE,     -- the address in lower case, for lookups
        name TEXT NOT NULL,
        password_hash TEXT NOT NULL,
        signed_in_before INTEGER NOT NULL DEFAULT 0,
        total INTEGER NOT NULL DEFAULT 0    -- sum of the six game scores, kept for ranking
    );
    CREATE INDEX accounts_by_total ON accounts (total DESC, id);
    CREATE TABLE tokens (
        hash TEXT PRIMARY KEY,              -- hash of the bearer token; the token is never stored
        account_id INTEGER NOT NULL REFERENCES accounts (id),
        created_at INTEGER NOT NULL
    ) WITHOUT ROWID;
    CREATE INDEX tokens_by_account ON tokens (account_id);
    CREATE TABLE scores (
        account_id INTEGER NOT NULL REFERENCES accounts (id),
        game INTEGER NOT NULL,
        value INTEGER NOT NULL,
        PRIMARY KEY (account_id, game)
    ) WITHOUT ROWID;
    CREATE TABLE vouchers (
        account_id INTEGER NOT NULL REFERENCES accounts (id),
        day INTEGER NOT NULL,
        amount INTEGER NOT NULL,
        claimed_at INTEGER NOT NULL,
        PRIMARY KEY (account_id, day)
    ) WITHOUT ROWID;
    CREATE TABLE videos (
        id INTEGER PRIMARY KEY,
        description TEXT NOT NULL,
        path TEXT NOT NULL,
        thumbnail TEXT NOT NULL,
        type TEXT NOT NULL,
        like_count INTEGER NOT NULL DEFAULT 0,
        view_count INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE video_likes (
        account_id INTEGER NOT NULL REFERENCES accounts (id),
        video_id INTEGER NOT NULL REFERENCES videos (id),
        PRIMARY KEY (account_id, video_id)
    ) WITHOUT ROWID;
    CREATE TABLE video_views (
        account_id INTEGER NOT NULL REFERENCES accounts (id),
        video_id INTEGER NOT NULL REFERENCES videos (id),
        PRIMARY KEY (account_id, video_id)
    ) WITHOUT ROWID;
    CREATE TABLE reset_codes (
        code_hash TEXT PRIMARY KEY,         -- keyed hash of the code, so codes are unique
        account_id INTEGER NOT NULL UNIQUE REFERENCES accounts (id),
        expires_at INTEGER NOT NULL
    ) WITHOUT ROWID;
    CREATE TABLE settings (
        key TEXT PRIMARY KEY,
        value TEXT NOT NULL
    ) WITHOUT ROWID;
    )sql",
    R"sql(
    -- When each token last authorised a request, to the hour: an unused token expires.
    ALTER TABLE tokens ADD COLUMN used_at INTEGER NOT NULL DEFAULT 0;
    UPDATE tokens SET used_at = created_at;
    )sql",
    R"sql(
    -- An account may hold several live codes; the six-digit codes of before are dropped.
    DROP TABLE reset_codes;
    CREATE TABLE reset_codes (
        code_hash TEXT PRIMARY KEY,         -- keyed hash of the code, so codes are unique
        account_id INTEGER NOT NULL REFERENCES accounts (id),
        expires_at INTEGER NOT NULL
    ) WITHOUT ROWID;
    CREATE INDEX reset_codes_by_account ON reset_codes (account_id);
    )sql",
    R"sql(
    CREATE TABLE chat_lines (
        id INTEGER PRIMARY KEY,
        channel TEXT NOT NULL,
        account_id INTEGER NOT NULL,
        sender TEXT NOT NULL,
        text TEXT NOT NULL,
        sent_at INTEGER NOT NULL
    );
    CREATE INDEX chat_lines_by_channel ON chat_lines (channel, id);
    CREATE INDEX chat_lines_by_time ON chat_lines (sent_at);
    )sql",
};

}  // namespace

void Schema::Migrate(Database& db) {
    // A database at version 2 runs script 2 and is set to 3, then runs script 3 and is set to 4;
    // the next pass finds 4, the size of the array, and returns.
    for (;;) {
        // Read the version under the write lock, so two processes opening a fresh database
        // cannot both apply the same migration.
        db.Execute("BEGIN IMMEDIATE");
        try {
            // SQLite gives one row with one column, and 0 for a new database, so that one starts
            // with the first script.
            const auto version = AsInt(db.Query("PRAGMA user_version").at(0).at(0));
            // Running on with tables this code does not know could damage them. The throw goes
            // through the catch below, so the transaction is ended first.
            if (version > static_cast<std::int64_t>(kMigrations.size())) {
                throw DatabaseError("the database was made by a newer server (schema version " +
                                    std::to_string(version) + ")");
            }
            if (version == static_cast<std::int64_t>(kMigrations.size())) {
                // Nothing was changed; the commit only releases the write lock.
                db.Execute("COMMIT");
                return;
            }
            db.Execute(kMigrations[static_cast<std::size_t>(version)]);
            db.Execute("PRAGMA user_version = " + std::to_string(version + 1));
            db.Execute("COMMIT");
        } catch (...) {
            // SQLite undoes CREATE and ALTER TABLE too, so a script that fails halfway leaves the
            // schema as it was and can be run again.
            db.Execute("ROLLBACK");
            throw;
        }
    }
}

}  // namespace fairo::server
