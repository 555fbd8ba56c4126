// The account's persistent state, read and written through at once. Routes each key to its
// backend: the token and the password to the credential store (encrypted, never logged), every
// other key to the plain preferences. Cheap to make; every screen makes its own when it needs
// a value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
class Runtime;
}

namespace fairo {

class AccountStore {
  public:
    // The runtime's preferences and credential store.
    explicit AccountStore(engine::Runtime& runtime);
    AccountStore(engine::KeyValueStore& preferences, engine::KeyValueStore& credentials)
        : preferences_(preferences), credentials_(credentials) {}

    int GetInt(std::string_view key) const { return For(key).GetInt(key); }
    void SetInt(std::string_view key, int value) { For(key).SetInt(key, value); }
    std::string GetString(std::string_view key) const { return For(key).GetString(key); }
    void SetString(std::string_view key, std::string_view value) { For(key).SetString(key, value); }
    void DeleteKey(std::string_view key) { For(key).DeleteKey(key); }
    bool HasKey(std::string_view key) const { return For(key).HasKey(key); }

    // Three-component vectors ("currentCamPos") are stored as the text "x;y;z", each part in
    // its shortest round-trip decimal form. None when absent or not three numbers.
    void SetVector3(std::string_view key, engine::Vec3 value);
    std::optional<engine::Vec3> GetVector3(std::string_view key) const;

    // True for the keys kept in the credential store.
    static bool IsProtected(std::string_view key);

  private:
    engine::KeyValueStore& For(std::string_view key) const {
        return IsProtected(key) ? credentials_ : preferences_;
    }

    engine::KeyValueStore& preferences_;
    engine::KeyValueStore& credentials_;
};

}  // namespace fairo
