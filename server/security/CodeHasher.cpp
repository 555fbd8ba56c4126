/*
 * Loads the key from its file, or makes and stores a new one, then turns each code into a keyed
 * BLAKE2b digest in hex. Equal codes hash alike only under the same key, so replacing the key file
 * leaves earlier hashes without a match.
 */
#include "security/CodeHasher.h"

#include <sodium.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "security/PrivateFile.h"

namespace fairo::server {

CodeHasher::CodeHasher(const std::filesystem::path& keyFile) {
    if (!std::filesystem::exists(keyFile)) {
        randombytes_buf(key_.data(), key_.size());
        WritePrivateFile(keyFile,
                         std::string_view(reinterpret_cast<const char*>(key_.data()), key_.size()));
        return;
    }
    std::ifstream in(keyFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != key_.size()) {
        throw std::runtime_error(keyFile.string() + " is not a code key");
    }
    std::copy(bytes.begin(), bytes.end(), key_.begin());
}

std::string CodeHasher::Hash(std::string_view code) const {
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(code.data()), code.size(),
                       key_.data(), key_.size());
    // libsodium also writes a terminating zero, so the buffer takes 32 * 2 + 1 = 65 bytes and
    // pop_back leaves the 64 digits.
    std::string hex(digest.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    hex.pop_back();
    return hex;
}

}  // namespace fairo::server
