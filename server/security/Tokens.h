// Bearer tokens: 32 random bytes, sent as 64 hex digits. The server keeps only a hash of each
// token, so a copy of the database does not let anyone act as a participant.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fairo::server {

std::string NewBearerToken();
// `bytes` random bytes as hex digits: ids that must not be guessed or repeat (sessions,
// instances).
std::string RandomHex(std::size_t bytes);
std::string HashToken(std::string_view token);
// The token of an "Authorization: Bearer TOKEN" header; none unless it is one of ours in form.
std::optional<std::string_view> BearerToken(std::string_view authorization);
// Whether the text has the form of a token of ours (64 lower-case hex digits).
bool IsTokenText(std::string_view text);
// Compares two secrets in a time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace fairo::server
