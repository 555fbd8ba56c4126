/*
 * Performs a real login request for a test's runtime and stores the token, user id and name from
 * the reply, stepping the runtime itself until the reply comes, so callers can treat the sign-in
 * as one blocking call.
 */
#include "ServerSignIn.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/net/JsonNode.h"

namespace fairo::testing {

// The path is appended as it stands, so baseUrl must end with a slash.
void SignInOnServer(engine::SceneObject& owner, const std::string& baseUrl,
                    const std::string& email, const std::string& password) {
    engine::Runtime& runtime = owner.GetRuntime();
    std::optional<engine::HttpResponse> reply;
    runtime.GetService<engine::HttpClient>().Send(
        owner,
        {.method = "POST",
         .url = baseUrl + "api/login",
         .form = {{"email", email}, {"password", password}}},
        [&](engine::HttpResponse r) { reply = std::move(r); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The runtime has to be stepped here, since nothing else drives it while this function waits.
    // The callback writes to the local reply, which ends the loop; otherwise the deadline does
    // after 60 seconds.
    while (!reply && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        runtime.Step(1.0f / 60.0f);
    }
    if (!reply || reply->TransportFailed())
        throw std::runtime_error("sign-in failed for " + email);
    const auto body = engine::JsonNode::Parse(reply->body);
    if (!body)
        throw std::runtime_error("sign-in of " + email + " answered no JSON");
    AccountStore store(runtime);
    store.SetString(FairoConstants::Token, (*body)["bearer_token"].AsString());
    store.SetString(FairoConstants::UserId, (*body)["data"]["id"].AsString());
    store.SetString(FairoConstants::UserName, (*body)["data"]["name"].AsString());
}

}  // namespace fairo::testing
