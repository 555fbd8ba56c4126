// Protected storage for secrets ("credentials.db" in the data folder). Every value is sealed
// with XChaCha20-Poly1305 under a random key kept in "credentials.key" (mode 0600, made on first
// use); the key name is bound to its value as associated data, so sealed values cannot be
// swapped between keys. Key names are not secret and are stored as they are.
#pragma once

#include <array>
#include <filesystem>

#include "engine/core/Service.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteDatabase.h"

namespace engine {

class Runtime;

class CredentialStore : public KeyValueStore, public Service {
  public:
    explicit CredentialStore(const std::filesystem::path& folder);
    explicit CredentialStore(Runtime& runtime);
    ~CredentialStore() override;

    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool HasKey(std::string_view key) const override;

  private:
    // Values carry a type mark ('i' or 's') before their text.
    void Seal(std::string_view key, char type, std::string_view text);
    std::string Open(std::string_view key, char type) const;

    std::array<unsigned char, 32> key_{};
    SqliteDatabase db_;
};

}  // namespace engine
