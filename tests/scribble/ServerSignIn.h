// Signs a test's runtime in to the real fairo-server as the app's sign-in does, and keeps what
// a sign-in keeps: the token, the user id and the account's name.
#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace fairo::testing {

inline constexpr const char* kDemoPassword = "fairo-demo";

// The request belongs to `owner`; throws when the sign-in fails.
void SignInOnServer(engine::SceneObject& owner, const std::string& baseUrl,
                    const std::string& email, const std::string& password = kDemoPassword);

}  // namespace fairo::testing
