// Guest entry: the app was entered without an account ("TestLogin" holds "Yes").
#pragma once

#include <string_view>

#include "account/AccountStore.h"

namespace fairo {

inline constexpr std::string_view kGuestLoginKey = "TestLogin";

inline bool InGuestMode(const AccountStore& store) {
    return store.GetString(kGuestLoginKey) == "Yes";
}

}  // namespace fairo
