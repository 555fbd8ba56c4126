#include "account/SignIn.h"

#include <climits>

#include "account/FairoConstants.h"

namespace fairo {

namespace {

// The server's total adds six scores that may each reach the integer limit; beyond the store's
// range it is held to the limit, as the hub's and the leaderboard's own sums are, rather than
// read as 0.
int StoredTotal(const engine::JsonNode& total) {
    const double value = total.AsDouble();
    if (value >= INT_MAX)
        return INT_MAX;
    if (value <= INT_MIN)
        return INT_MIN;
    return total.AsInt();
}

}  // namespace

void StoreSignIn(AccountStore& store, const engine::JsonNode& reply, std::string_view email,
                 std::string_view password) {
    store.SetInt(FairoConstants::TotalScores, StoredTotal(reply["totalScore"]));
    store.SetString(FairoConstants::Token, reply["bearer_token"].AsString());
    store.SetString(FairoConstants::UserId, reply["data"]["id"].AsString());
    store.SetString(FairoConstants::Email, email);
    store.SetString(FairoConstants::Password, password);
    store.SetString(FairoConstants::UserName, reply["data"]["name"].AsString());
    const int day = reply["fairo_day"].AsInt();
    if (day <= 5)
        store.SetInt(FairoConstants::FairoDay, day);
    else
        store.DeleteKey(FairoConstants::FairoDay);
}

}  // namespace fairo
