// Bearer tokens: 32 random bytes, sent as 64 hex digits. The server keeps only a hash of each
// token, so a copy of the database does not let anyone act as a participant.
#pragma once

#include <string>
#include <string_view>

namespace fairo::server {

std::string NewBearerToken();
std::string HashToken(std::string_view token);

}  // namespace fairo::server
