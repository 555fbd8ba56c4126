/*
 * Reads and writes participant and organiser accounts through the Database that each call is
 * handed. The finders and the search all select kColumns and turn the rows into Account values
 * with FromRow. EmailKey makes the lower-case key that Add stores and FindByEmail looks up, so
 * both must go through it to meet. Text goes to the database as bound values, never pasted into
 * the SQL.
 */
#include "store/Accounts.h"

#include <algorithm>

namespace fairo::server {

namespace {

constexpr const char* kOrganiser = "organiser";
constexpr const char* kParticipant = "participant";

// Reads by position, so the indexes must follow the column order of kColumns. A role other than
// "organiser" reads as participant.
Account FromRow(const DbRow& row) {
    return Account{AsInt(row[0]),
                   AsText(row[1]),
                   AsText(row[2]),
                   AsText(row[3]),
                   AsInt(row[4]) != 0,
                   AsInt(row[5]),
                   AsText(row[6]) == kOrganiser ? Role::Organiser : Role::Participant,
                   AsInt(row[7]) != 0};
}

std::optional<Account> FromRows(const std::vector<DbRow>& rows) {
    if (rows.empty()) {
        return std::nullopt;
    }
    return FromRow(rows.front());
}

constexpr const char* kColumns =
    "SELECT id, email, name, password_hash, signed_in_before, total, role, disabled "
    "FROM accounts ";

// A LIKE pattern that matches `text` literally anywhere.
std::string ContainsPattern(std::string_view text) {
    // Escapes the two LIKE wildcards and the backslash itself: `5%_a` becomes `%5\%\_a%`. An empty
    // text gives `%%`, which matches every name. The query must name the backslash in its ESCAPE
    // clause for this to work.
    std::string pattern = "%";
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\') {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern + "%";
}

}  // namespace

std::string Accounts::EmailKey(std::string_view email) {
    std::string key(email);
    // Folds A to Z only, whatever the locale; other bytes, such as those of UTF-8 letters, pass
    // unchanged.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });
    return key;
}

std::optional<Account> Accounts::FindByEmail(Database& db, std::string_view email) {
    return FromRows(db.Query(std::string(kColumns) + "WHERE email_key = ?", {EmailKey(email)}));
}

std::optional<Account> Accounts::FindById(Database& db, std::int64_t id) {
    return FromRows(db.Query(std::string(kColumns) + "WHERE id = ?", {id}));
}

std::vector<Account> Accounts::SearchParticipants(Database& db, std::string_view text, int limit) {
    // Lower case on both sides, so both engines compare without case alike.
    const std::string pattern = ContainsPattern(EmailKey(text));
    std::vector<Account> found;
    // The pattern is bound once and used twice as ?2. Ordering by id after name keeps equal names
    // in a steady order.
    for (const DbRow& row : db.Query(
             std::string(kColumns) + "WHERE role = ?1 AND (email_key LIKE ?2 ESCAPE '\\' OR "
                                     "LOWER(name) LIKE ?2 ESCAPE '\\') ORDER BY name, id LIMIT ?3",
             {kParticipant, pattern, std::int64_t{limit}})) {
        found.push_back(FromRow(row));
    }
    return found;
}

std::int64_t Accounts::Add(Database& db, std::string_view email, std::string_view name,
                           std::string_view passwordHash, Role role) {
    return AsInt(
        db.Query("INSERT INTO accounts (email, email_key, name, password_hash, role) "
                 "VALUES (?, ?, ?, ?, ?) RETURNING id",
                 {std::string(email), EmailKey(email), std::string(name), std::string(passwordHash),
                  role == Role::Organiser ? kOrganiser : kParticipant})
            .at(0)
            .at(0));
}

void Accounts::SetPassword(Database& db, std::int64_t id, std::string_view passwordHash) {
    db.Run("UPDATE accounts SET password_hash = ? WHERE id = ?", {std::string(passwordHash), id});
}

void Accounts::SetDisabled(Database& db, std::int64_t id, bool disabled) {
    db.Run("UPDATE accounts SET disabled = ? WHERE id = ?", {std::int64_t{disabled ? 1 : 0}, id});
}

bool Accounts::MarkSignedIn(Database& db, std::int64_t id) {
    // The test and the change are one statement, so of two sign-ins at the same moment at most one
    // gets true. An unknown id changes no row and gives false.
    return db.Run("UPDATE accounts SET signed_in_before = 1 WHERE id = ? AND signed_in_before = 0",
                  {id}) == 1;
}

}  // namespace fairo::server
