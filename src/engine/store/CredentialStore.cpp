/*
 * Encrypts each value before it reaches SQLite and decrypts it on reading. Construction prepares
 * libsodium and the folder, opens the database, then loads the key that Seal and Open share. The
 * setters turn a value into text and pass it to Seal with a type mark; the getters ask Open for
 * the same mark and get empty text when anything fails to match. Database failures throw instead.
 */
#include "engine/store/CredentialStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>

#include "engine/core/DataDirectory.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Called while db_ is being initialised, because the folder must exist before SQLite opens a file
// in it and libsodium must be started before random bytes are drawn. sodium_init returns 1 when
// already started, so only negative values are failures.
std::filesystem::path Prepared(const std::filesystem::path& folder) {
    if (sodium_init() < 0)
        throw StoreError("libsodium cannot start");
    EnsurePrivateDirectory(folder);
    return folder;
}

// Reads the key file, or makes it with fresh random bytes when there is none.
void LoadOrCreateKey(const std::filesystem::path& file, std::array<unsigned char, 32>& key) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        randombytes_buf(key.data(), key.size());
        // O_EXCL makes creation fail if the file exists, so an existing key is never overwritten,
        // even when the first open failed for another reason such as permissions.
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Another process made it first: use theirs.
            fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                throw StoreError("Cannot open the credential key file");
        } else {
            // Flushed before the key is used, since values sealed under a lost key could not be
            // opened again.
            const bool written =
                ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
                ::fsync(fd) == 0;
            ::close(fd);
            if (!written)
                throw StoreError("Cannot write the credential key file");
            return;
        }
    }
    // Replaces any random bytes drawn above, so the key on disk wins. A file shorter than 32 bytes
    // is refused.
    const ssize_t n = ::read(fd, key.data(), key.size());
    ::close(fd);
    if (n != static_cast<ssize_t>(key.size()))
        throw StoreError("The credential key file is damaged");
}

std::string KeyText(std::string_view key) {
    return std::string(key);
}

}  // namespace

CredentialStore::CredentialStore(const std::filesystem::path& folder)
    : db_(Prepared(folder) / "credentials.db") {
    LoadOrCreateKey(folder / "credentials.key", key_);
    db_.Execute(
        "CREATE TABLE IF NOT EXISTS secrets (key TEXT PRIMARY KEY NOT NULL, nonce BLOB NOT NULL, "
        "sealed BLOB NOT NULL)");
}

CredentialStore::CredentialStore(Runtime& runtime) : CredentialStore(runtime.DataDir()) {}

CredentialStore::~CredentialStore() {
    // Unlike a plain memset, this wipe is not optimised away.
    sodium_memzero(key_.data(), key_.size());
}

void CredentialStore::Seal(std::string_view key, char type, std::string_view text) {
    std::string plain;
    // Room for the mark and the text up front: a regrowing string would leave unwiped copies
    // behind.
    plain.reserve(text.size() + 1);
    plain.push_back(type);
    plain.append(text);
    SqliteDatabase::Blob nonce(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    // A fresh nonce for each write, as reuse under one key would break the encryption. At 24
    // bytes, random picks practically never collide.
    randombytes_buf(nonce.data(), nonce.size());
    // The authentication tag adds 16 bytes: the integer 42 becomes "i42", 3 bytes, and seals to
    // 19.
    SqliteDatabase::Blob sealed(plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    unsigned long long sealedLength = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        sealed.data(), &sealedLength, reinterpret_cast<const unsigned char*>(plain.data()),
        plain.size(), reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr,
        nonce.data(), key_.data());
    sodium_memzero(plain.data(), plain.size());
    sealed.resize(sealedLength);
    db_.Execute("INSERT OR REPLACE INTO secrets (key, nonce, sealed) VALUES (?, ?, ?)",
                {KeyText(key), std::move(nonce), std::move(sealed)});
}

std::string CredentialStore::Open(std::string_view key, char type) const {
    const auto row =
        db_.QueryRow("SELECT nonce, sealed FROM secrets WHERE key = ?", {KeyText(key)});
    if (!row)
        return {};
    const auto* nonce = std::get_if<SqliteDatabase::Blob>(&(*row)[0]);
    const auto* sealed = std::get_if<SqliteDatabase::Blob>(&(*row)[1]);
    // Checked before the subtraction below, which would wrap to a huge size for a blob shorter
    // than the tag.
    if (!nonce || !sealed || nonce->size() != crypto_aead_xchacha20poly1305_ietf_NPUBBYTES ||
        sealed->size() < crypto_aead_xchacha20poly1305_ietf_ABYTES)
        return {};
    std::string plain(sealed->size() - crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
    unsigned long long plainLength = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(plain.data()), &plainLength, nullptr, sealed->data(),
            sealed->size(), reinterpret_cast<const unsigned char*>(key.data()), key.size(),
            nonce->data(), key_.data()) != 0)
        return {};  // tampered with, or sealed under another key: treated as absent
    plain.resize(plainLength);
    // The mark is inside the sealed text, so a string "42" read as an integer is refused here and
    // not parsed.
    if (plain.empty() || plain.front() != type)
        return {};
    return plain.substr(1);
}

int CredentialStore::GetInt(std::string_view key) const {
    const std::string text = Open(key, 'i');
    int value = 0;
    // Empty text from Open leaves value untouched, which gives the default 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void CredentialStore::SetInt(std::string_view key, int value) {
    Seal(key, 'i', std::to_string(value));
}

std::string CredentialStore::GetString(std::string_view key) const {
    return Open(key, 's');
}

void CredentialStore::SetString(std::string_view key, std::string_view value) {
    Seal(key, 's', value);
}

void CredentialStore::DeleteKey(std::string_view key) {
    db_.Execute("DELETE FROM secrets WHERE key = ?", {KeyText(key)});
}

// Looks only for the row, without decrypting it, so it is true for either type.
bool CredentialStore::HasKey(std::string_view key) const {
    return db_.QueryRow("SELECT 1 FROM secrets WHERE key = ?", {KeyText(key)}).has_value();
}

}  // namespace engine
