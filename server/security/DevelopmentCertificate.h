// The self-signed certificate a development server runs with when no --cert/--key is given:
// made on first start into the data directory (cert.pem, and key.pem with mode 0600), naming
// localhost and 127.0.0.1, so a client trusts it by naming cert.pem as its authority.
#pragma once

#include <filesystem>

namespace fairo::server {

struct CertificateFiles {
    std::filesystem::path certificate;
    std::filesystem::path key;
};

// Makes the pair in the folder unless both files already exist; answers their paths.
CertificateFiles EnsureDevelopmentCertificate(const std::filesystem::path& folder);

}  // namespace fairo::server
