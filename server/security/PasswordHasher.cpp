/*
 * Wraps libsodium's password hashing, whose result string carries salt and cost, so Verify needs
 * no other settings.
 */
#include "security/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

#include "security/Tokens.h"

namespace fairo::server {

// Hash reads cost_, so cost_ must stay declared before dummyHash_. The dummy is hashed at the
// configured cost, which VerifyNothing then spends.
PasswordHasher::PasswordHasher(PasswordCost cost)
    : cost_(cost), dummyHash_(Hash(NewBearerToken())) {}

std::string PasswordHasher::Hash(std::string_view password) const {
    std::string hash(crypto_pwhash_STRBYTES, '\0');
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), cost_.passes,
                              cost_.memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    // Cuts the zero padding of the fixed-size buffer.
    hash.resize(hash.find('\0'));
    return hash;
}

bool PasswordHasher::Verify(std::string_view password, const std::string& hash) const {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyNothing(std::string_view password) const {
    Verify(password, dummyHash_);
}

}  // namespace fairo::server
