#include "account/SignIn.h"

#include "account/FairoConstants.h"

namespace fairo {

void StoreSignIn(AccountStore& store, const engine::JsonNode& reply, std::string_view email,
                 std::string_view password) {
    store.SetInt(FairoConstants::TotalScores, reply["totalScore"].AsInt());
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
