// Password reset by one-time code: delivery to the outbox, confirmation, and its refusals.
#include <regex>

#include "ServerFixture.h"

namespace fairo::server::test {
namespace {

class PasswordResetTest : public ServerFixture {
  protected:
    void SetUp() override {
        AddAccount("ana@fairo.test", "Ana", "old password");
        StartServer();
    }

    Reply Forgot(const std::string& email) {
        return Client().Post("/admin/api/forgot-password", {{"email", email}});
    }
    Reply Confirm(const std::string& code, const std::string& password) {
        return Client().Get("/admin/api/verify_otp?" +
                            EncodeForm({{"otp_code", code}, {"password", password}}));
    }
    int SignInStatus(const std::string& password) {
        return Client()
            .Post("/admin/api/login", {{"email", "ana@fairo.test"}, {"password", password}})
            .status;
    }
};

TEST_F(PasswordResetTest, KnownAndUnknownAddressesGetTheSameAnswer) {
    const Reply known = Forgot("Ana@fairo.test");
    const Reply unknown = Forgot("nobody@fairo.test");
    EXPECT_EQ(known.status, 200);
    EXPECT_EQ(known.body, unknown.body);
    EXPECT_EQ(known.body["code"], 200);

    const auto lines = Outbox();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(
        lines[0], std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ ana@fairo\.test code \d{6})")))
        << lines[0];
    EXPECT_EQ(Forgot("").status, 400);
}

TEST_F(PasswordResetTest, AConfirmedCodeSetsThePasswordAndRevokesTokens) {
    const Session before = SignIn("ana@fairo.test", "old password");
    Forgot("ana@fairo.test");
    const std::string code = LastCode();
    // Characters that mean something in a query arrive as typed.
    const std::string password = "new & = + pass word";
    const Reply confirmed = Confirm(code, password);
    ASSERT_EQ(confirmed.status, 200) << confirmed.body.dump();
    EXPECT_EQ(confirmed.body["code"], 200);

    EXPECT_EQ(SignInStatus("old password"), 401);
    EXPECT_EQ(SignInStatus(password), 200);
    EXPECT_EQ(Client().Get("/admin/api/getTopScorers", before.token).status, 401);

    // A used code is gone.
    const Reply reused = Confirm(code, "third password");
    EXPECT_EQ(reused.status, 400);
    EXPECT_TRUE(reused.body["message"].is_string());
    EXPECT_EQ(SignInStatus("third password"), 401);

    for (const auto& line : LogLines()) {
        EXPECT_EQ(line.find(code), std::string::npos) << line;
        EXPECT_EQ(line.find("pass word"), std::string::npos) << line;
        EXPECT_EQ(line.find("pass%20word"), std::string::npos) << line;
    }
}

TEST_F(PasswordResetTest, OnlyTheLatestUnexpiredCodeWorks) {
    Forgot("ana@fairo.test");
    const std::string first = LastCode();
    Forgot("ana@fairo.test");
    const std::string second = LastCode();
    if (first != second) {
        EXPECT_EQ(Confirm(first, "replaced code").status, 400);
    }
    AdvanceClock(std::chrono::minutes(10));
    EXPECT_EQ(Confirm(second, "expired code").status, 400);
    EXPECT_EQ(SignInStatus("old password"), 200);
}

TEST_F(PasswordResetTest, GuessesAreRefusedFromThe21stFailure) {
    Forgot("ana@fairo.test");
    const std::string code = LastCode();
    const std::string wrong = code == "000000" ? "000001" : "000000";
    for (int failure = 1; failure <= 20; ++failure) {
        const Reply reply = Confirm(failure % 2 == 0 ? wrong : "not a code", "guessed");
        ASSERT_EQ(reply.status, 400) << failure;
    }
    const Reply refused = Confirm(code, "guessed");
    EXPECT_EQ(refused.status, 429);
    EXPECT_TRUE(refused.body["message"].is_string());
    // After the quarter hour the right code still works.
    AdvanceClock(std::chrono::minutes(9));
    EXPECT_EQ(Confirm(code, "found it").status, 429);
    AdvanceClock(std::chrono::minutes(6) + std::chrono::seconds(1));
    EXPECT_EQ(Confirm(code, "found it").status, 400);  // expired by then
}

TEST_F(PasswordResetTest, MissingFieldsAreRefused) {
    EXPECT_EQ(Client().Get("/admin/api/verify_otp?otp_code=123456").status, 400);
    EXPECT_EQ(Client().Get("/admin/api/verify_otp?otp_code=123456&password=").status, 400);
    EXPECT_EQ(Client().Get("/admin/api/verify_otp?otp_code=%zz&password=x").status, 400);
}

class CodeLimitTest : public ServerFixture {};

TEST_F(CodeLimitTest, FailuresFromAllAddressesShareATotalLimit) {
    AddAccount("ana@fairo.test", "Ana", "old password");
    config.api.codeFailuresTotal = {3, std::chrono::minutes(15)};
    StartServer();
    // From one address whose own allowance is above the total, only the total can refuse.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(
            Client()
                .Get("/admin/api/verify_otp?otp_code=99999" + std::to_string(i) + "&password=x")
                .status,
            400);
    }
    EXPECT_EQ(Client().Get("/admin/api/verify_otp?otp_code=123456&password=x").status, 429);
}

}  // namespace
}  // namespace fairo::server::test
