// What a successful sign-in leaves in the account store, written in a fixed order from one
// reply: "TotalScoreText", "TokenSavedKey", "UserIdSavedKey", "UserEmail", "Password",
// "UserName", then "FairoDay" (kept only while the event day is 5 or less).
#pragma once

#include <string_view>

#include "account/AccountStore.h"
#include "engine/net/JsonNode.h"

namespace fairo {

// `email` and `password` are the texts the sign-in was sent with, untrimmed.
void StoreSignIn(AccountStore& store, const engine::JsonNode& reply, std::string_view email,
                 std::string_view password);

}  // namespace fairo
