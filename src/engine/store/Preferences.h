// The plain preferences store on SQLite ("preferences.db" in the data folder).
#pragma once

#include <filesystem>

#include "engine/core/Service.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteDatabase.h"

namespace engine {

class Runtime;

class Preferences : public KeyValueStore, public Service {
  public:
    explicit Preferences(const std::filesystem::path& file);
    explicit Preferences(Runtime& runtime);

    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool HasKey(std::string_view key) const override;
    // True when the key holds a text (perhaps an empty one) rather than an integer.
    bool HoldsText(std::string_view key) const;

  private:
    SqliteDatabase db_;
};

}  // namespace engine
