/*
 * Makes bearer tokens from 32 random bytes written as 64 lowercase hex digits, the one form the
 * header parser accepts, and hashes and compares secrets through libsodium.
 */
#include "security/Tokens.h"

#include <sodium.h>

#include <array>
#include <vector>

namespace fairo::server {

namespace {

template <std::size_t N>
std::string Hex(const std::array<unsigned char, N>& bytes) {
    // One byte more than the digits, because sodium_bin2hex also writes a terminating zero, which
    // pop_back then drops.
    std::string hex(N * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back();
    return hex;
}

}  // namespace

std::optional<std::string_view> BearerToken(std::string_view authorization) {
    // Matched exactly, case included; a second space would land in the token and fail IsTokenText.
    constexpr std::string_view kScheme = "Bearer ";
    if (!authorization.starts_with(kScheme)) {
        return std::nullopt;
    }
    const std::string_view token = authorization.substr(kScheme.size());
    if (!IsTokenText(token)) {
        return std::nullopt;
    }
    return token;
}

bool IsTokenText(std::string_view text) {
    return text.size() == 64 &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool SameSecret(std::string_view a, std::string_view b) {
    // The sizes must match first, since sodium_memcmp reads the same length from both; its time
    // does not show where the bytes differ.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string NewBearerToken() {
    return RandomHex(32);
}

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    randombytes_buf(random.data(), random.size());
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), random.data(), random.size());
    hex.pop_back();
    return hex;
}

// Unkeyed and unsalted, so a token gives the same hash each time.
std::string HashToken(std::string_view token) {
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                       0);
    return Hex(digest);
}

}  // namespace fairo::server
