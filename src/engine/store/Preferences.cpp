/*
 * Stores each preference as one row with an integer column and a text column, of which a write
 * fills one and leaves the other NULL. Getters read their own column and fall back to the default
 * when the row is missing or the column is NULL.
 */
#include "engine/store/Preferences.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Runs before db_ is opened, because SQLite creates the file but not its folder.
std::filesystem::path PreferencesFile(Runtime& runtime) {
    EnsurePrivateDirectory(runtime.DataDir());
    return runtime.DataDir() / "preferences.db";
}
std::string KeyText(std::string_view key) {
    return std::string(key);
}
}  // namespace

Preferences::Preferences(const std::filesystem::path& file) : db_(file) {
    db_.Execute(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, "
        "text_value TEXT)");
}

Preferences::Preferences(Runtime& runtime) : Preferences(PreferencesFile(runtime)) {}

int Preferences::GetInt(std::string_view key) const {
    const auto row = db_.QueryRow("SELECT int_value FROM prefs WHERE key = ?", {KeyText(key)});
    if (!row)
        return 0;
    // A NULL column arrives as monostate, so get_if returns null for a key that holds text.
    const auto* value = std::get_if<std::int64_t>(&(*row)[0]);
    return value ? static_cast<int>(*value) : 0;
}

void Preferences::SetInt(std::string_view key, int value) {
    // Replaces the whole row, which drops an earlier text: after SetString then SetInt, GetString
    // reads empty.
    db_.Execute("INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?, ?, NULL)",
                {KeyText(key), std::int64_t{value}});
}

std::string Preferences::GetString(std::string_view key) const {
    const auto row = db_.QueryRow("SELECT text_value FROM prefs WHERE key = ?", {KeyText(key)});
    if (!row)
        return {};
    const auto* value = std::get_if<std::string>(&(*row)[0]);
    return value ? *value : std::string();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    db_.Execute("INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?, NULL, ?)",
                {KeyText(key), std::string(value)});
}

void Preferences::DeleteKey(std::string_view key) {
    db_.Execute("DELETE FROM prefs WHERE key = ?", {KeyText(key)});
}

// An empty text is not NULL in SQLite, so a key set to "" still counts.
bool Preferences::HoldsText(std::string_view key) const {
    return db_
        .QueryRow("SELECT 1 FROM prefs WHERE key = ? AND text_value IS NOT NULL", {KeyText(key)})
        .has_value();
}

bool Preferences::HasKey(std::string_view key) const {
    return db_.QueryRow("SELECT 1 FROM prefs WHERE key = ?", {KeyText(key)}).has_value();
}

}  // namespace engine
