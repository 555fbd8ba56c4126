#include "store/Accounts.h"

#include <algorithm>

namespace fairo::server {

namespace {

std::optional<Account> FromRows(const std::vector<DbRow>& rows) {
    if (rows.empty()) {
        return std::nullopt;
    }
    const DbRow& row = rows.front();
    return Account{AsInt(row[0]),  AsText(row[1]),     AsText(row[2]),
                   AsText(row[3]), AsInt(row[4]) != 0, AsInt(row[5])};
}

constexpr const char* kColumns =
    "SELECT id, email, name, password_hash, signed_in_before, total FROM accounts ";

}  // namespace

std::string Accounts::EmailKey(std::string_view email) {
    std::string key(email);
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

std::int64_t Accounts::Add(Database& db, std::string_view email, std::string_view name,
                           std::string_view passwordHash) {
    return AsInt(db.Query("INSERT INTO accounts (email, email_key, name, password_hash) "
                          "VALUES (?, ?, ?, ?) RETURNING id",
                          {std::string(email), EmailKey(email), std::string(name),
                           std::string(passwordHash)})
                     .at(0)
                     .at(0));
}

void Accounts::SetPassword(Database& db, std::int64_t id, std::string_view passwordHash) {
    db.Run("UPDATE accounts SET password_hash = ? WHERE id = ?", {std::string(passwordHash), id});
}

bool Accounts::MarkSignedIn(Database& db, std::int64_t id) {
    return db.Run("UPDATE accounts SET signed_in_before = 1 WHERE id = ? AND signed_in_before = 0",
                  {id}) == 1;
}

}  // namespace fairo::server
