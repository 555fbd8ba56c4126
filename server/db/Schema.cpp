/*
 * Brings a database to the newest schema by running SQL scripts from an ordered array, where a
 * script's index is the version it starts from. Each pass of Migrate opens a write transaction and
 * asks Version for the stored number. It then either commits and returns, throws because the
 * number is too high, or runs one script through InDialect and stores the next number. Script and
 * number share a transaction, so they take effect together or not at all. The version is read
 * afresh on each pass and never carried over in memory.
 */
#include "db/Schema.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace fairo::server {

namespace {

// Append only: a released migration is never changed in effect. Written once for both engines:
// {serial}, {integer} and {rowless} stand for what each spells differently.
constexpr std::array<const char*, 7> kMigrations = {
    R"sql(
    CREATE TABLE accounts (
        id {serial},
        email TEXT NOT NULL,
        email_key TEXT NOT NULL UNIQUE,     -- the address in lower case, for lookups
        name TEXT NOT NULL,
        password_hash TEXT NOT NULL,
        signed_in_before {integer} NOT NULL DEFAULT 0,
        total {integer} NOT NULL DEFAULT 0    -- sum of the six game scores, kept for ranking
    );
    CREATE INDEX accounts_by_total ON accounts (total DESC, id);
    CREATE TABLE tokens (
        hash TEXT PRIMARY KEY,              -- hash of the bearer token; the token is never stored
        account_id {integer} NOT NULL REFERENCES accounts (id),
        created_at {integer} NOT NULL
    ) {rowless};
    CREATE INDEX tokens_by_account ON tokens (account_id);
    CREATE TABLE scores (
        account_id {integer} NOT NULL REFERENCES accounts (id),
        game {integer} NOT NULL,
        value {integer} NOT NULL,
        PRIMARY KEY (account_id, game)
    ) {rowless};
    CREATE TABLE vouchers (
        account_id {integer} NOT NULL REFERENCES accounts (id),
        day {integer} NOT NULL,
        amount {integer} NOT NULL,
        claimed_at {integer} NOT NULL,
        PRIMARY KEY (account_id, day)
    ) {rowless};
    CREATE TABLE videos (
        id {serial},
        description TEXT NOT NULL,
        path TEXT NOT NULL,
        thumbnail TEXT NOT NULL,
        type TEXT NOT NULL,
        like_count {integer} NOT NULL DEFAULT 0,
        view_count {integer} NOT NULL DEFAULT 0
    );
    CREATE TABLE video_likes (
        account_id {integer} NOT NULL REFERENCES accounts (id),
        video_id {integer} NOT NULL REFERENCES videos (id),
        PRIMARY KEY (account_id, video_id)
    ) {rowless};
    CREATE TABLE video_views (
        account_id {integer} NOT NULL REFERENCES accounts (id),
        video_id {integer} NOT NULL REFERENCES videos (id),
        PRIMARY KEY (account_id, video_id)
    ) {rowless};
    CREATE TABLE reset_codes (
        code_hash TEXT PRIMARY KEY,         -- keyed hash of the code, so codes are unique
        account_id {integer} NOT NULL UNIQUE REFERENCES accounts (id),
        expires_at {integer} NOT NULL
    ) {rowless};
    CREATE TABLE settings (
        key TEXT PRIMARY KEY,
        value TEXT NOT NULL
    ) {rowless};
    )sql",
    R"sql(
    -- When each token last authorised a request, to the hour: an unused token expires.
    ALTER TABLE tokens ADD COLUMN used_at {integer} NOT NULL DEFAULT 0;
    UPDATE tokens SET used_at = created_at;
    )sql",
    R"sql(
    -- An account may hold several live codes; the six-digit codes of before are dropped.
    DROP TABLE reset_codes;
    CREATE TABLE reset_codes (
        code_hash TEXT PRIMARY KEY,         -- keyed hash of the code, so codes are unique
        account_id {integer} NOT NULL REFERENCES accounts (id),
        expires_at {integer} NOT NULL
    ) {rowless};
    CREATE INDEX reset_codes_by_account ON reset_codes (account_id);
    )sql",
    R"sql(
    CREATE TABLE chat_lines (
        id {serial},
        channel TEXT NOT NULL,
        account_id {integer} NOT NULL,
        sender TEXT NOT NULL,
        text TEXT NOT NULL,
        sent_at {integer} NOT NULL
    );
    CREATE INDEX chat_lines_by_channel ON chat_lines (channel, id);
    CREATE INDEX chat_lines_by_time ON chat_lines (sent_at);
    )sql",
    R"sql(
    -- The limits that must hold across instances sharing one database: failed sign-ins per
    -- pair of account and client address, the attempts in flight, and counted requests of
    -- the other limits, by scope and key. Times in Unix milliseconds.
    CREATE TABLE sign_in_pairs (
        pair TEXT PRIMARY KEY,
        failures {integer} NOT NULL DEFAULT 0,
        last_failure {integer} NOT NULL DEFAULT 0,
        wait_until {integer} NOT NULL DEFAULT 0
    ) {rowless};
    CREATE INDEX sign_in_pairs_by_last_failure ON sign_in_pairs (last_failure);
    CREATE TABLE sign_in_attempts (
        id {serial},
        pair TEXT NOT NULL,
        started_at {integer} NOT NULL
    );
    CREATE INDEX sign_in_attempts_by_pair ON sign_in_attempts (pair, started_at);
    CREATE TABLE limit_keys (
        scope TEXT NOT NULL,
        key TEXT NOT NULL,
        touched_at {integer} NOT NULL,
        PRIMARY KEY (scope, key)
    ) {rowless};
    CREATE TABLE limit_hits (
        id {serial},
        scope TEXT NOT NULL,
        key TEXT NOT NULL,
        at {integer} NOT NULL
    );
    CREATE INDEX limit_hits_by_key ON limit_hits (scope, key, at);
    )sql",
    R"sql(
    -- Organisers' accounts beside the participants', and participants an organiser disabled.
    ALTER TABLE accounts ADD COLUMN role TEXT NOT NULL DEFAULT 'participant';
    ALTER TABLE accounts ADD COLUMN disabled {integer} NOT NULL DEFAULT 0;
    -- The organisers' page: its sessions (only a hash of the session id in the cookie) with
    -- each session's CSRF token, and what every organiser changed.
    CREATE TABLE organiser_sessions (
        hash TEXT PRIMARY KEY,
        account_id {integer} NOT NULL REFERENCES accounts (id),
        csrf_token TEXT NOT NULL,
        created_at {integer} NOT NULL,
        used_at {integer} NOT NULL
    ) {rowless};
    CREATE INDEX organiser_sessions_by_account ON organiser_sessions (account_id);
    CREATE TABLE audit_log (
        id {serial},
        account_id {integer} NOT NULL REFERENCES accounts (id),
        action TEXT NOT NULL,
        detail TEXT NOT NULL,
        at {integer} NOT NULL
    );
    -- Every score submission as it came, newest last: the live leaderboard watches its
    -- newest id, and the figures over time are read from it.
    CREATE TABLE score_events (
        id {serial},
        account_id {integer} NOT NULL REFERENCES accounts (id),
        game {integer} NOT NULL,
        value {integer} NOT NULL,
        at {integer} NOT NULL
    );
    )sql",
    R"sql(
    -- Every sign-in to the app, for the organisers' chart of sign-ins per hour.
    CREATE TABLE sign_ins (
        id {serial},
        account_id {integer} NOT NULL REFERENCES accounts (id),
        at {integer} NOT NULL
    );
    CREATE INDEX sign_ins_by_time ON sign_ins (at);
    )sql",
};

// The migration as the engine spells it.
std::string InDialect(std::string_view migration, const SqlDialect& dialect) {
    // On SQLite `id {serial}` becomes `id INTEGER PRIMARY KEY`, and `) {rowless}` becomes `)
    // WITHOUT ROWID`. A new placeholder in a migration needs an entry here, or it reaches the
    // engine unreplaced.
    const std::pair<std::string_view, std::string_view> words[] = {
        {"{serial}", dialect.serialKey},
        {"{integer}", dialect.integer},
        {"{rowless}", dialect.withoutRowid},
    };
    std::string sql(migration);
    for (const auto& [word, spelling] : words) {
        for (auto at = sql.find(word); at != std::string::npos; at = sql.find(word, at)) {
            sql.replace(at, word.size(), spelling);
            // The search resumes behind the inserted text, so a spelling is never scanned again,
            // and an empty one simply removes the placeholder.
            at += spelling.size();
        }
    }
    return sql;
}

// The applied migrations; a database from before the schema_version table carries its number
// where the engine kept it then (SQLite's user_version).
std::int64_t Version(Database& db) {
    const SqlDialect& dialect = db.Dialect();
    // This runs inside the transaction Migrate opened, so a later failure in the same pass also
    // undoes the creation of the table. On a database that has it already, nothing changes.
    db.Execute(InDialect("CREATE TABLE IF NOT EXISTS schema_version (version {integer} NOT NULL)",
                         dialect));
    // The table keeps a single row: one is inserted below only when none is found, and Migrate
    // updates it in place.
    const auto rows = db.Query("SELECT version FROM schema_version");
    if (!rows.empty()) {
        return AsInt(rows.front()[0]);
    }
    // An empty legacyVersion means the engine has no older number to read, and counting starts at
    // 0. On SQLite a new file's user_version is 0 as well, so a fresh database starts with the
    // first migration, while an older one carries on from its own number.
    const std::int64_t legacy =
        *dialect.legacyVersion ? AsInt(db.Query(dialect.legacyVersion).at(0).at(0)) : 0;
    // The row must exist before Migrate goes on: its UPDATE would otherwise match nothing and the
    // new version would be lost.
    db.Run("INSERT INTO schema_version (version) VALUES (?)", {legacy});
    return legacy;
}

}  // namespace

// Returns only when the stored version equals the number of scripts; every other outcome is an
// exception. The connection must not be in a transaction already, because each pass begins its
// own.
void Schema::Migrate(Database& db) {
    const SqlDialect& dialect = db.Dialect();
    const auto latest = static_cast<std::int64_t>(kMigrations.size());
    // One pass applies at most one migration. A fresh database therefore takes eight passes: seven
    // that migrate and a last one that finds version 7 and returns.
    for (;;) {
        // Read the version under the write lock, so two processes opening a fresh database
        // cannot both apply the same migration.
        db.BeginWrite();
        // BeginWrite stays outside the try block: if it fails, there is no transaction for the
        // handler to roll back.
        try {
            // Must come before Version, which may create the table and insert its row, not just
            // read it.
            db.Execute(dialect.lockSchema);
            const std::int64_t version = Version(db);
            // This check also guards the array access below, since a larger version would index
            // past the last script. Throwing inside the try block rolls the transaction back
            // first.
            if (version > latest) {
                throw DatabaseError("the database was made by a newer server (schema version " +
                                    std::to_string(version) + ")");
            }
            // Committed even though no script ran, because Version may just have created the table
            // and copied the legacy number into it.
            if (version == latest) {
                db.Execute("COMMIT");
                return;
            }
            // The version doubles as the index of the next script: at version 5 this runs
            // kMigrations[5], the sixth script, and then stores 6. Reordering or removing entries
            // would make existing databases skip or repeat scripts.
            db.Execute(InDialect(kMigrations[static_cast<std::size_t>(version)], dialect));
            db.Run("UPDATE schema_version SET version = ?", {version + 1});
            // An older server reads only the legacy number, and must refuse what it cannot read.
            if (*dialect.setLegacyVersion) {
                db.Execute(dialect.setLegacyVersion + std::to_string(version + 1));
            }
            db.Execute("COMMIT");
        } catch (...) {
            // Only the current pass is undone. If the fourth script fails, the first three stay
            // committed, the version remains 3, and the next call tries the fourth again.
            db.Execute("ROLLBACK");
            throw;
        }
    }
}

}  // namespace fairo::server
