// Participants of a rooms bench: accounts with live tokens, written to a new server data
// folder's database directly (signing in a thousand times would measure password hashing),
// with the event started.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fairo::bench {

// The bearer tokens of `count` new accounts.
std::vector<std::string> AddParticipants(const std::filesystem::path& dataDir, int count);

}  // namespace fairo::bench
