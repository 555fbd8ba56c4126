// Password reset by one-time code: delivery to the outbox, confirmation, and its refusals.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <regex>

#include "ServerFixture.h"
#include "security/ResetCode.h"

namespace fairo::server::test {
namespace {

// Gives each test a running server with one account whose password is "old password". The helpers
// go through the public HTTP interface, and the code itself is picked up from the outbox, so a
// test follows the path of a real user: ask, read the code, confirm, sign in.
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
        // Code and password travel in the query string, so they must be form-encoded; a raw '&' in
        // the password would otherwise end the field early.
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
    // Equal bodies keep the reply from telling a caller which addresses have an account.
    EXPECT_EQ(known.body, unknown.body);
    EXPECT_EQ(known.body["code"], 200);

    const auto lines = AwaitOutbox(1);
    // Two requests but a single line: the unknown address has no message written for it.
    ASSERT_EQ(lines.size(), 1u);
    // The character class leaves out I, L, O and U, the same alphabet ResetCodeTest checks below.
    // A code is three groups of four joined by dashes.
    EXPECT_TRUE(std::regex_match(
        lines[0],
        std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ ana@fairo\.test code )"
                   R"([0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4})")))
        << lines[0];
    EXPECT_EQ(Forgot("").status, 400);
}

TEST_F(PasswordResetTest, AConfirmedCodeSetsThePasswordAndRevokesTokens) {
    // Signs in before the reset to hold a token from the old password, which must stop working
    // afterwards.
    const Session before = SignIn("ana@fairo.test", "old password");
    Forgot("ana@fairo.test");
    const std::string code = AwaitCode(1);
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

    // Confirm sends both secrets in the address, so a log that copied the query would expose them.
    // The password is looked for as typed and with its space percent-encoded.
    for (const auto& line : LogLines()) {
        EXPECT_EQ(line.find(code), std::string::npos) << line;
        EXPECT_EQ(line.find("pass word"), std::string::npos) << line;
        EXPECT_EQ(line.find("pass%20word"), std::string::npos) << line;
    }
}

TEST_F(PasswordResetTest, AskingAgainLeavesEarlierCodesWorkingUntilTheyExpire) {
    Forgot("ana@fairo.test");
    const std::string first = AwaitCode(1);
    Forgot("ana@fairo.test");
    const std::string second = AwaitCode(2);
    EXPECT_NE(first, second);
    // Typed without dashes, in lower case: the same code.
    std::string typed;
    for (const char c : first) {
        if (c != '-') {
            typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    EXPECT_EQ(Confirm(typed, "first code").status, 200);
    // Setting the password retires the account's other codes.
    EXPECT_EQ(Confirm(second, "second code").status, 400);
    EXPECT_EQ(SignInStatus("first code"), 200);

    Forgot("ana@fairo.test");
    const std::string third = AwaitCode(3);
    // Moving the clock by exactly the default lifetime is enough for the code to be refused.
    AdvanceClock(ApiSettings{}.codeLifetime);
    EXPECT_EQ(Confirm(third, "expired code").status, 400);
    EXPECT_EQ(SignInStatus("first code"), 200);
}

TEST_F(PasswordResetTest, GuessesAreRefusedFromThe21stFailureOfAnAddress) {
    Forgot("ana@fairo.test");
    const std::string code = AwaitCode(1);
    // A well-formed code that is certainly not the real one, even if the real one happened to be
    // all zeros.
    const std::string wrong = code == "0000-0000-0000" ? "0000-0000-0001" : "0000-0000-0000";
    for (int failure = 1; failure <= 20; ++failure) {
        // Odd rounds send text that is no code at all and even rounds a well-formed wrong code,
        // ten of each. Both kinds have to count as failures for the next request to be refused.
        const Reply reply = Confirm(failure % 2 == 0 ? wrong : "not a code", "guessed");
        ASSERT_EQ(reply.status, 400) << failure;
    }
    // The right code is refused here too, so the limit is applied before the code is used up; the
    // same code succeeds at the end of the test.
    const Reply refused = Confirm(code, "guessed");
    EXPECT_EQ(refused.status, 429);
    EXPECT_TRUE(refused.body["message"].is_string());
    // Nine minutes and then six minutes and a second make 15:01 since the failures. The refused
    // attempt in between does not start the wait again.
    AdvanceClock(std::chrono::minutes(9));
    EXPECT_EQ(Confirm(code, "found it").status, 429);
    // After the quarter hour the address may try again, and the code still works.
    AdvanceClock(std::chrono::minutes(6) + std::chrono::seconds(1));
    EXPECT_EQ(Confirm(code, "found it").status, 200);
}

TEST_F(PasswordResetTest, WrongCodesFromManyAddressesDoNotStopAnother) {
    Forgot("ana@fairo.test");
    const std::string code = AwaitCode(1);
    const std::string wrong = code == "0000-0000-0000" ? "0000-0000-0001" : "0000-0000-0000";
    // Eleven addresses with 20 wrong guesses each make 220 failures, while no single address goes
    // past its own limit, so each guess still gets 400 and not 429.
    for (int address = 2; address <= 12; ++address) {
        TestClient guesser = ClientFrom("127.0.0." + std::to_string(address));
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(guesser.Get("/admin/api/verify_otp?otp_code=" + wrong + "&password=x").status,
                      400);
        }
    }
    TestClient owner = ClientFrom("127.0.0.13");
    EXPECT_EQ(
        owner.Get("/admin/api/verify_otp?" + EncodeForm({{"otp_code", code}, {"password", "mine"}}))
            .status,
        200);
}

TEST_F(PasswordResetTest, MissingFieldsAreRefused) {
    // In turn: no password, an empty password, and a percent escape whose digits are not
    // hexadecimal.
    EXPECT_EQ(Client().Get("/admin/api/verify_otp?otp_code=123456").status, 400);
    EXPECT_EQ(Client().Get("/admin/api/verify_otp?otp_code=123456&password=").status, 400);
    EXPECT_EQ(Client().Get("/admin/api/verify_otp?otp_code=%zz&password=x").status, 400);
}

TEST_F(PasswordResetTest, AnOutboxThatCannotBeWrittenDoesNotFailTheRequest) {
    // A directory standing under the outbox's name makes opening it as a file for writing fail.
    std::filesystem::create_directory(DataDir() / "outbox.log");
    EXPECT_EQ(Forgot("ana@fairo.test").status, 200);
    const auto lines = LogLines(2);
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.find("sending a reset code failed") != std::string::npos;
    }));
}

// Has no SetUp that starts the server, because the test must change config first. Forgot takes the
// client as an argument since the limits depend on the address it connects from.
class CodeRequestLimitTest : public ServerFixture {
  protected:
    Reply Forgot(TestClient& client, const std::string& email) {
        return client.Post("/admin/api/forgot-password", {{"email", email}});
    }
};

TEST_F(CodeRequestLimitTest, RequestsAreLimitedPerEmailAliveOrNotAndPerAddress) {
    AddAccount("ana@fairo.test", "Ana", "old password");
    config.api.codeRequestsPerAddress = {10, std::chrono::hours(1)};
    StartServer();
    TestClient first = ClientFrom("127.0.0.2");
    // The sums below rely on this being 5: two emails with 5 requests each use up exactly the ten
    // allowed to the first client address.
    const int perEmail = static_cast<int>(ApiSettings{}.codeRequestsPerEmail.failures);
    for (const char* email : {"ana@fairo.test", "nobody@fairo.test"}) {
        for (int i = 0; i < perEmail; ++i) {
            ASSERT_EQ(Forgot(first, email).status, 200) << email << i;
        }
    }
    // Both addresses are refused alike, from any client address.
    TestClient second = ClientFrom("127.0.0.3");
    // The other spelling of the address counts against the same limit as the lower-case one used
    // above.
    const Reply known = Forgot(second, "Ana@fairo.test");
    const Reply unknown = Forgot(second, "nobody@fairo.test");
    EXPECT_EQ(known.status, 429);
    EXPECT_EQ(known.body, unknown.body);
    // The first client address has used its ten; the second has eight left.
    EXPECT_EQ(Forgot(first, "cy@fairo.test").status, 429);
    EXPECT_EQ(Forgot(second, "cy@fairo.test").status, 200);
    AdvanceClock(std::chrono::hours(1));
    EXPECT_EQ(Forgot(first, "ana@fairo.test").status, 200);
}

TEST(ResetCodeTest, TypedFormsReadAsTheWrittenCode) {
    const std::string code = NewResetCode();
    EXPECT_EQ(ReadResetCode(code), code);
    struct Case {
        const char* typed;
        std::optional<std::string> read;
    };
    // Letter case, spaces and dashes do not matter, and look-alikes are mapped, so "OIL0" reads as
    // "0110". What remains must be exactly 12 characters: 11 and 13 are refused, and so is a U,
    // which the alphabet lacks.
    for (const Case& c :
         {Case{"k7qm-4xpa-9r2t", "K7QM-4XPA-9R2T"}, Case{" K7QM 4XPA 9R2T ", "K7QM-4XPA-9R2T"},
          Case{"OIL0-0000-0000", "0110-0000-0000"}, Case{"K7QM4XPA9R2", std::nullopt},
          Case{"K7QM4XPA9R2TT", std::nullopt}, Case{"K7QM-4XPA-9R2U", std::nullopt},
          Case{"123456", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(ReadResetCode(c.typed), c.read) << c.typed;
    }
}

}  // namespace
}  // namespace fairo::server::test
