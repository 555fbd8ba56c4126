// The six operations both stores offer. Keys are case-sensitive; an absent integer reads 0 and
// an absent text reads empty; a key holds one value, an integer or a text, whichever was written
// last (reading it as the other type yields the default). Every write is durable before it
// returns; a write that cannot be made durable throws StoreError.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual int GetInt(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
};

}  // namespace engine
