// Password hashes with argon2id. The default cost is the OWASP minimum (19 MiB, 2 passes), so a
// burst of sign-ins at the gates stays cheap in memory; each stored hash records its own cost.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fairo::server {

struct PasswordCost {
    unsigned long long passes = 2;
    std::size_t memoryBytes = std::size_t{19} * 1024 * 1024;
};

class PasswordHasher {
  public:
    explicit PasswordHasher(PasswordCost cost);

    std::string Hash(std::string_view password) const;
    bool Verify(std::string_view password, const std::string& hash) const;
    // Spends the same work as a real check, so unknown addresses answer no faster.
    void VerifyNothing(std::string_view password) const;

  private:
    PasswordCost cost_;
    std::string dummyHash_;
};

}  // namespace fairo::server
