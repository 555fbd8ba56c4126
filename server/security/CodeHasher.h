// Keyed hashing of one-time codes. A six-digit code has only a million values, so a plain hash
// would be reversed by trying them all; the key lives in the data directory ("code.key", mode
// 0600, made on first start), apart from the database that holds the hashes.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace fairo::server {

class CodeHasher {
  public:
    explicit CodeHasher(const std::filesystem::path& keyFile);
    std::string Hash(std::string_view code) const;

  private:
    std::array<unsigned char, 32> key_{};
};

}  // namespace fairo::server
