// Failed attempts released all at once meet the same limits as attempts one after the other:
// wrong passwords against the free failures of an account and address, wrong reset codes
// against the address's allowance.
#include <algorithm>
#include <functional>
#include <ostream>

#include "ServerFixture.h"
#include "security/SignInThrottle.h"

namespace fairo::server::test {
namespace {

enum class Attempt { SignIn, ResetCode };

struct Burst {
    const char* name;
    Attempt attempt;
    int size;
    int failedStatus;  // the answer to an attempt within the allowance
    int allowance;
};

void PrintTo(const Burst& burst, std::ostream* out) {
    *out << burst.name;
}

class BurstLimitTest : public ServerFixture, public ::testing::WithParamInterface<Burst> {
  protected:
    // Starts the server for the kind of attempt and returns the status of the i-th one.
    std::function<int(TestClient&, int)> Prepare(Attempt attempt) {
        AddAccount("ana@fairo.test", "Ana", "right horse");
        if (attempt == Attempt::SignIn) {
            StartServer();
            return [](TestClient& client, int i) {
                return client
                    .Post("/admin/api/login",
                          {{"email", "ana@fairo.test"}, {"password", "guess " + std::to_string(i)}})
                    .status;
            };
        }
        StartServer();
        Client().Post("/admin/api/forgot-password", {{"email", "ana@fairo.test"}});
        const std::string code = AwaitCode(1);
        const std::string wrong = code == "0000-0000-0000" ? "0000-0000-0001" : "0000-0000-0000";
        return [wrong](TestClient& client, int) {
            return client.Get("/admin/api/verify_otp?otp_code=" + wrong + "&password=x").status;
        };
    }
};

TEST_P(BurstLimitTest, AConcurrentBurstCannotExceedTheAllowance) {
    const Burst& burst = GetParam();
    const auto statuses = AtOnce(burst.size, Prepare(burst.attempt));
    EXPECT_EQ(std::ranges::count(statuses, burst.failedStatus), burst.allowance);
    EXPECT_EQ(std::ranges::count(statuses, 429), burst.size - burst.allowance);
}

INSTANTIATE_TEST_SUITE_P(Limits, BurstLimitTest,
                         ::testing::Values(Burst{"WrongPasswords", Attempt::SignIn, 24, 401,
                                                 ThrottlePolicy{}.freeFailures},
                                           Burst{"WrongResetCodes", Attempt::ResetCode, 40, 400,
                                                 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fairo::server::test
