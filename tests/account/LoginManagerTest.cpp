/*
 * Drives the sign-in screen as a person would, by typing, clicking and pressing keys, against a
 * local test server whose replies each test sets beforehand. A test usually fills the fields,
 * clicks, waits for the exchange to settle, and then reads the outcome from the hint text, the
 * panels shown, the current scene, the preference store and the requests the server received.
 * Holding the server keeps a request in flight, which is how the busy sign, second taps and late
 * replies are examined. Replies have to be set before the click that sends the request.
 */
#include "account/LoginManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "account/AccountScenes.h"
#include "account/FairoConstants.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "support/MisbehavingServer.h"
#include "support/SceneDriver.h"

namespace fairo {
namespace {

// A distinctive text, so that a search of the log or the stored files finds it if it leaks.
constexpr const char* kToken = "tok-secret-123";
// The space, &, = and + have a meaning of their own in form encoding, so the password reaches the
// server intact only if it was encoded properly.
constexpr const char* kPassword = "pa55 &=+ secret";

// Builds a successful reply. A firstTime of 1 leads to Start and 0 to Home; the id is a JSON
// number here, though the store is later read for it as the text "17".
std::string SignInReply(int firstTime, int day) {
    return R"({"code": 200, "bearer_token": ")" + std::string(kToken) +
           R"(", "totalScore": 340, "fairo_day": )" + std::to_string(day) +
           R"(, "data": {"id": 17, "name": "Ada", "login_first_time": )" +
           std::to_string(firstTime) + "}}";
}

class LoginManagerTest : public testing::SceneTest {
  protected:
    // The scenes have to be registered before Login can be opened by name. The store is still
    // unfilled at this point, so a test that seeds remembered values opens Login again.
    LoginManagerTest() {
        RegisterAccountScenes(runtime);
        Open("Login");
    }

    engine::TextField& Field(const std::string& name) {
        return *Object(name)->GetComponent<engine::TextField>();
    }
    std::string Hint() { return Text("hint"); }
    // Writes the label directly, past the manager, so a test can tell whether an action cleared,
    // replaced or left the text.
    void SetHint(const std::string& text) {
        Object("hint")->GetComponent<engine::Label>()->text = text;
    }

    // Returns once the exchange has settled, or at once if validation sent nothing. A failed
    // ASSERT leaves just this helper, so the calling test carries on with its next line.
    void TryLogin(const std::string& email, const std::string& password) {
        Field("UserName").SetText(email);
        Field("Password").SetText(password);
        Click("Login");
        ASSERT_TRUE(Settle());
    }

    // Press and release each get a frame of their own, so the screen sees the key go down and then
    // up.
    void Key(engine::Key key) {
        runtime.GetInput().PressKey(key);
        runtime.Step(testing::kFrame);
        runtime.GetInput().ReleaseKey(key);
        runtime.Step(testing::kFrame);
    }
    // An empty string stands for no focused control.
    std::string Focused() {
        const engine::SceneObject* o = runtime.GetService<engine::UiSystem>().FocusedControl();
        return o ? o->Name() : "";
    }

    // Joins the raw bytes of the files directly in the data directory, so a search covers them
    // whatever their names or formats.
    std::string StoreFileBytes() {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }
};

TEST_F(LoginManagerTest, OpensWithTheRememberedCredentials) {
    store.SetString(FairoConstants::Email, "ada@example.org");
    store.SetString(FairoConstants::Password, kPassword);
    // The constructor opened Login before these values existed; opening it again makes the screen
    // read them.
    Open("Login");
    EXPECT_EQ(Field("UserName").Text(), "ada@example.org");
    EXPECT_EQ(Field("Password").Text(), kPassword);
    EXPECT_EQ(Field("ForgetUserName").Text(), "");
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_FALSE(Shown("ResetPanel"));
    EXPECT_FALSE(Shown("VerifyOtpPanel"));
    EXPECT_FALSE(Shown("SettingPanel"));
    EXPECT_EQ(SceneName(), "Login");
}

TEST_F(LoginManagerTest, ValidatesInOrderBeforeSending) {
    struct Case {
        bool online;
        const char* email;
        const char* password;
        const char* hint;
    };
    const Case cases[] = {
        {false, "", "", "No internet connection available"},
        {true, "", "", "Please enter an email"},
        {true, "   ", "pw", "Please enter an email"},
        {true, " ada@example.org", "pw", "Please enter a valid email address"},
        {true, "ada@example.email", "pw", "Please enter a valid email address"},
        {true, "ada@example.org", "", "Please enter password"},
        {true, "ada@example.org", " \t", "Please enter password"},
    };
    auto& reachability = runtime.GetService<engine::Reachability>();
    for (const Case& c : cases) {
        // Forcing false simulates being offline; nullopt lifts the override for the online rows.
        reachability.Force(c.online ? std::nullopt : std::optional(false));
        TryLogin(c.email, c.password);
        EXPECT_EQ(Hint(), c.hint) << c.email << "|" << c.password;
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LoginManagerTest, EnterInThePasswordFieldSignsInAsTheSignInControlDoes) {
    server.Reply("api/login", 200, SignInReply(0, 3));
    Field("UserName").SetText("ada@example.org");
    // Old text is put in so that select-all must really replace it. Without the selection the
    // server could receive "remembered" joined to the typed password.
    Field("Password").SetText("remembered");
    // The click gives the field the focus that the following keys need.
    Click("Password");
    Key(engine::Key::SelectAll);
    runtime.GetInput().TypeText(kPassword);
    runtime.Step(testing::kFrame);
    Key(engine::Key::Enter);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(RequestsTo("api/login").size(), 1u);
    EXPECT_EQ(RequestsTo("api/login")[0].params.find("password")->second, kPassword);
    EXPECT_EQ(SceneName(), "Home");
}

TEST_F(LoginManagerTest, TabGoesThroughTheFieldsAndThenTheControls) {
    // The eighth entry repeats the first, to show that Tab wraps around after Setting.
    const std::vector<std::string> order = {"UserName",      "Password",  "RememberMe", "Login",
                                            "ResetPassword", "LoginAnom", "Setting",    "UserName"};
    for (const std::string& name : order) {
        Key(engine::Key::Tab);
        EXPECT_EQ(Focused(), name);
    }
    // Enter on a focused control is its click.
    Key(engine::Key::Tab);
    // The loop left the focus on UserName, so two Tabs lead over Password to RememberMe. Its
    // toggle starts on, and Enter turns it off.
    Key(engine::Key::Tab);
    EXPECT_EQ(Focused(), "RememberMe");
    Key(engine::Key::Enter);
    EXPECT_FALSE(Object("RememberMe")->GetComponent<engine::Toggle>()->IsOn());
}

TEST_F(LoginManagerTest, TheBackKeyClosesTheSettingsAndTheFaqAndOtherwiseDoesNothing) {
    Click("Setting");
    EXPECT_TRUE(Shown("SettingPanel"));
    PressBack();
    EXPECT_FALSE(Shown("SettingPanel"));
    EXPECT_EQ(Text("SettingCaption"), "Settings");
    Click("Setting");
    Click("OnClickFAQs");
    EXPECT_TRUE(Shown("FAQPanel"));
    PressBack();
    EXPECT_FALSE(Shown("FAQPanel"));
    // With neither panel open, a third Back must leave the scene as it is and not ask to quit.
    PressBack();
    EXPECT_EQ(SceneName(), "Login");
    EXPECT_FALSE(runtime.QuitRequested());
    EXPECT_TRUE(Shown("LoginPanel"));
}

TEST_F(LoginManagerTest, SuccessStoresTheAccountAndOpensStartOnlyTheFirstTime) {
    server.Reply("api/login", 200, SignInReply(1, 5));
    // A good reply is already waiting, so the leading space alone is what stops this attempt.
    TryLogin(" ada@example.org", kPassword);
    EXPECT_EQ(Hint(), "Please enter a valid email address");

    TryLogin("ada@example.org", kPassword);
    const auto sent = server.Last();
    EXPECT_EQ(sent.path, "/admin/api/login");
    EXPECT_FALSE(sent.hasAuthorization);
    // The whole map is compared, so an extra, missing or repeated form field fails the test too.
    const std::multimap<std::string, std::string> form{{"email", "ada@example.org"},
                                                       {"password", kPassword},
                                                       {"device_name", "My Device"},
                                                       {"device_type", "Mobile"},
                                                       {"device_id", "xxxx"}};
    EXPECT_EQ(sent.params, form);
    EXPECT_EQ(SceneName(), "Start");
    EXPECT_EQ(store.GetInt(FairoConstants::TotalScores), 340);
    EXPECT_EQ(store.GetString(FairoConstants::Token), kToken);
    EXPECT_EQ(store.GetString(FairoConstants::UserId), "17");
    EXPECT_EQ(store.GetString(FairoConstants::Email), "ada@example.org");
    EXPECT_EQ(store.GetString(FairoConstants::Password), kPassword);
    EXPECT_EQ(store.GetString(FairoConstants::UserName), "Ada");
    EXPECT_EQ(store.GetInt(FairoConstants::FairoDay), 5);
    EXPECT_EQ(store.GetString("TestLogin"), "No");

    Open("Login");
    server.Reply("api/login", 200, SignInReply(0, 6));
    // Nothing is typed this time: the reopened screen fills both fields from the credentials
    // stored by the first sign-in.
    Click("Login");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SceneName(), "Home");
    // The day 5 kept by the first sign-in is gone, and the 6 in this reply is not stored either.
    EXPECT_FALSE(store.HasKey(FairoConstants::FairoDay));
}

TEST_F(LoginManagerTest, FailuresShowTheServersWordsAndStoreNothing) {
    // An earlier token is planted to show that a failed sign-in neither replaces nor removes it.
    store.SetString(FairoConstants::Token, "old-token");
    struct Case {
        int status;
        const char* body;
        const char* hint;
    };
    // The words in "data" may be a plain string or a list. A text containing "Fairo not started
    // yet" is swapped for the fixed opening message, a reply without "data" falls back to the HTTP
    // status, and an empty list leaves the hint alone. Status 202 counts as a failure although it
    // is in the 2xx range, and so does a 200 whose body cannot be read.
    const Case cases[] = {
        {401, R"({"code": 401, "data": ["Invalid credentials"]})", "Invalid credentials"},
        {403, R"({"data": "Sorry, Fairo not started yet. Come back soon"})",
         "Event has not started. Please login on 28 Jan, 8am."},
        {403, R"({"data": ["Fairo not started yet"]})",
         "Event has not started. Please login on 28 Jan, 8am."},
        {500, "<html>Internal error</html>", "HTTP error 500"},
        {401, R"({"code": 401})", "HTTP error 401"},
        {401, R"({"data": []})", "unchanged"},
        {202, R"({"data": "Pending approval"})", "Pending approval"},
        {200, "<html>", "The server sent an unreadable reply"},
    };
    for (const Case& c : cases) {
        server.Reply("api/login", c.status, c.body);
        Field("UserName").SetText("ada@example.org");
        Field("Password").SetText(kPassword);
        LoginManager& manager = *runtime.CurrentScene().FindComponent<LoginManager>();
        SetHint("unchanged");
        // Called directly because a click on the control clears the hint first, which would wipe
        // "unchanged" before the empty-list row could prove anything.
        manager.LoginNow();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Hint(), c.hint) << c.body;
        EXPECT_EQ(SceneName(), "Login");
    }
    EXPECT_EQ(store.GetString(FairoConstants::Token), "old-token");
    EXPECT_FALSE(store.HasKey(FairoConstants::Email));
}

// The busy sign shows while the screen waits, and takes no tap: taps stay as free as without it.
TEST_F(LoginManagerTest, ASecondTapIsNotBlockedWhileARequestIsInFlight) {
    server.Reply("api/login", 401, R"({"data": ["Invalid credentials"]})");
    // With replies held, the first request is still open when the second tap comes.
    server.Hold();
    Field("UserName").SetText("ada@example.org");
    Field("Password").SetText("wrong");
    EXPECT_FALSE(Shown("Busy"));
    Click("Login");
    EXPECT_TRUE(Shown("Busy"));
    // Tap reports whether something took it, so false means the sign lets taps through.
    EXPECT_FALSE(Tap("Busy"));
    runtime.Step(1.0f / 60.0f);
    Click("Login");
    // Two requests at the server prove that the second tap was neither dropped nor merged with the
    // first.
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 2; }));
    EXPECT_TRUE(Shown("Busy"));
    server.Release();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Hint(), "Invalid credentials");
    EXPECT_FALSE(Shown("Busy"));
}

// A server that never answers, one that answers from elsewhere and one whose reply never ends:
// each ends in a plain message, the technical detail in the log, and nothing sent again.
TEST_F(LoginManagerTest, AnExchangeThatFailsShowsPlainWordsAndIsNotResent) {
    using std::chrono_literals::operator""ms;
    using testing::MisbehavingServer;
    MisbehavingServer redirect(
        MisbehavingServer::Redirect{.to = "https://elsewhere.example/admin/api/login"});
    MisbehavingServer endless(MisbehavingServer::Endless{});
    server.Hold();
    // Small limits keep the test quick: 300 ms without a byte ends the silent case, and 64 * 1024
    // = 65536 bytes ends the endless one. Both figures return in the logged texts below.
    runtime.GetService<engine::HttpClient>().SetLimits(engine::HttpKind::Json,
                                                       {.idle = 300ms, .maxReply = 64 * 1024});
    struct Case {
        std::string baseUrl;
        const char* hint;
        const char* logged;
    };
    const Case cases[] = {
        {server.BaseUrl(), "The server did not answer. Try again.", "No byte arrived for 300 ms"},
        {redirect.BaseUrl(), "The server answered from somewhere else",
         "HTTP 302 to https://elsewhere.example"},
        {endless.BaseUrl(), "The server's reply was too large", "More than 65536 bytes"},
    };
    for (const Case& c : cases) {
        runtime.GetService<ServerSettings>().SetBaseUrl(c.baseUrl);
        TryLogin("ada@example.org", kPassword);
        EXPECT_EQ(Hint(), c.hint);
        EXPECT_FALSE(Shown("Busy")) << c.hint;
        EXPECT_THAT(LogText(), ::testing::HasSubstr(c.logged));
        EXPECT_EQ(SceneName(), "Login");
    }
    // The first row alone points at this server, so a count of 2 would mean that the timed-out
    // request had been sent again.
    EXPECT_EQ(RequestsTo("api/login").size(), 1u);
}

TEST_F(LoginManagerTest, PasswordResetInTwoSteps) {
    store.SetString(FairoConstants::Password, kPassword);
    // The stored and the typed password differ on purpose, so the end of the test can check that
    // the reset changed neither.
    Field("Password").SetText("as typed");
    Click("ResetPassword");
    EXPECT_FALSE(Shown("LoginPanel"));
    EXPECT_TRUE(Shown("ResetPanel"));

    Click("OnClickResetPassword");
    EXPECT_EQ(Hint(), "Please enter an email");
    Field("ForgetUserName").SetText("ada@x.org");
    Click("OnClickResetPassword");
    EXPECT_EQ(Hint(), "Please enter a valid email address");

    Field("ForgetUserName").SetText("ada@example.org");
    // The text is a list here and a plain string in the next reply. On this failure it becomes the
    // hint and the panel stays, while on success the hint is empty and the code panel opens.
    server.Reply("api/forgot-password", 404, R"({"code": 404, "message": ["No such account"]})");
    Click("OnClickResetPassword");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Hint(), "No such account");
    server.Reply("api/forgot-password", 200, R"({"code": 200, "message": "Sent"})");
    Click("OnClickResetPassword");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Last().params.find("email")->second, "ada@example.org");
    EXPECT_TRUE(Shown("VerifyOtpPanel"));
    EXPECT_FALSE(Shown("ResetPanel"));
    EXPECT_EQ(Hint(), "");

    Click("OnClickVerifyPassword");
    EXPECT_EQ(Hint(), "Please enter a otp");
    // Both values hold reserved characters because they travel in the query of a GET, where an
    // unescaped & or = would split them into other parameters.
    const std::string otp = "12&3=4+5 6";
    const std::string newPassword = "n&w=p+ss word";
    Field("OtpField").SetText(otp);
    Click("OnClickVerifyPassword");
    EXPECT_EQ(Hint(), "Please enter a password");
    Field("NewPassword").SetText(newPassword);

    // HTTP 200 is not enough for success: with the code as the string "200" the message is shown
    // and the panel stays, whereas the number 200 below completes the reset.
    server.Reply("api/verify_otp", 200, R"({"code": "200", "message": "Invalid OTP"})");
    Click("OnClickVerifyPassword");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Hint(), "Invalid OTP");
    EXPECT_TRUE(Shown("VerifyOtpPanel"));

    server.Reply("api/verify_otp", 200, R"({"code": 200})");
    Click("OnClickVerifyPassword");
    ASSERT_TRUE(Settle());
    const auto sent = server.Last();
    EXPECT_EQ(sent.method, "GET");
    const std::multimap<std::string, std::string> query{{"otp_code", otp},
                                                        {"password", newPassword}};
    EXPECT_EQ(sent.params, query);
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_FALSE(Shown("VerifyOtpPanel"));
    EXPECT_FALSE(Shown("ResetPanel"));
    // The new password goes to the server alone; the remembered one and the text in the sign-in
    // field stay as they were.
    EXPECT_EQ(store.GetString(FairoConstants::Password), kPassword);
    EXPECT_EQ(Field("Password").Text(), "as typed");
}

TEST_F(LoginManagerTest, ResetFailureWithoutJsonShowsTheTransportError) {
    Click("ResetPassword");
    Field("ForgetUserName").SetText("ada@example.org");
    // The body is not JSON and so offers no message, which leaves the status for the hint.
    server.Reply("api/forgot-password", 502, "Bad gateway");
    Click("OnClickResetPassword");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Hint(), "HTTP error 502");
    EXPECT_TRUE(Shown("ResetPanel"));
}

// Entering as a guest sets the total to 0 and blanks the email, but leaves the token and user id
// in the store and contacts no server.
TEST_F(LoginManagerTest, GuestEntryKeepsThePreviousAccount) {
    store.SetString(FairoConstants::Token, "old-token");
    store.SetString(FairoConstants::UserId, "17");
    store.SetString(FairoConstants::Email, "ada@example.org");
    store.SetInt(FairoConstants::TotalScores, 900);
    Click("LoginAnom");
    // The scene changes on the next step, not within the click itself.
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(SceneName(), "Home");
    EXPECT_EQ(store.GetString("TestLogin"), "Yes");
    EXPECT_EQ(store.GetInt(FairoConstants::TotalScores), 0);
    // The 0 must really be stored, so the key is checked as well as the value.
    EXPECT_TRUE(store.HasKey(FairoConstants::TotalScores));
    EXPECT_EQ(store.GetString(FairoConstants::Email), "");
    EXPECT_EQ(store.GetString(FairoConstants::Token), "old-token");
    EXPECT_EQ(store.GetString(FairoConstants::UserId), "17");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LoginManagerTest, EveryRoutedClickClearsTheHintFirst) {
    // The order matters, since each click uncovers the control that the next one needs: Setting
    // becomes SettingClose, and ResetPassword is reachable again after Back. Back exists in two
    // panels, hence the paths.
    for (const char* path : {"Setting", "SettingClose", "ResetPassword", "ResetPanel/Back",
                             "ResetPassword", "VerifyOtp", "VerifyOtpPanel/Back"}) {
        SetHint("old message");
        Click(path);
        EXPECT_EQ(Hint(), "") << path;
    }
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_FALSE(Shown("VerifyOtpPanel"));

    // The settings control flips its own name and the panel; its caption reads as what it
    // will do.
    auto caption = [&](const char* control) {
        const engine::SceneObject* label =
            runtime.CurrentScene().Find(std::string(control) + "/SettingCaption");
        return label ? label->GetComponent<engine::Label>()->text : "(missing)";
    };
    EXPECT_EQ(caption("Setting"), "Settings");
    Click("Setting");
    EXPECT_TRUE(Shown("SettingPanel"));
    EXPECT_EQ(runtime.CurrentScene().Find("Setting"), nullptr);
    EXPECT_EQ(caption("SettingClose"), "Close");
    Click("OnClickFAQs");
    EXPECT_TRUE(Shown("FAQPanel"));
    EXPECT_FALSE(Shown("SettingPanel"));
    // The control is renamed back with the panel, so one tap opens it again.
    EXPECT_EQ(runtime.CurrentScene().Find("SettingClose"), nullptr);
    EXPECT_EQ(caption("Setting"), "Settings");
    Click("CloseFAQ");
    EXPECT_FALSE(Shown("FAQPanel"));

    // A validation message written by the click's own effect stays.
    Field("UserName").SetText("");
    // The click first clears the old text and then validation writes its own; clearing in the
    // opposite order would leave the hint empty.
    SetHint("old message");
    Click("Login");
    EXPECT_EQ(Hint(), "Please enter an email");

    // Quit sits in the settings panel, so that has to be opened first.
    Click("Setting");
    Click("Quit");
    EXPECT_TRUE(runtime.QuitRequested());
}

TEST_F(LoginManagerTest, AReplyAfterTheScreenWasUnloadedRunsNoHandler) {
    // This reply would open Start and store a token, while the guest entry opens Home, so the
    // scene and the store both show whether the handler ran.
    server.Reply("api/login", 200, SignInReply(1, 3));
    server.Hold();
    Field("UserName").SetText("ada@example.org");
    Field("Password").SetText(kPassword);
    Click("Login");
    // Waits until the request has reached the server, so the scene is left with an exchange truly
    // in flight.
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 1; }));
    Click("LoginAnom");
    runtime.Step(1.0f / 60.0f);
    ASSERT_EQ(SceneName(), "Home");
    // The hub does not wait for the sign-in screen's request.
    runtime.Step(1.0f / 60.0f);
    EXPECT_FALSE(Shown("Busy"));
    server.Release();
    ASSERT_TRUE(Settle());
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(SceneName(), "Home");
    EXPECT_FALSE(store.HasKey(FairoConstants::Token));
    // A sign-in handler would have changed this to "No".
    EXPECT_EQ(store.GetString("TestLogin"), "Yes");
}

TEST_F(LoginManagerTest, SecretsStayOutOfTheLogAndThePlainPreferences) {
    // A failed and a successful sign-in both run, since each could log its request or reply in its
    // own way.
    server.Reply("api/login", 500, R"({"data": ["Try again later"]})");
    TryLogin("ada@example.org", kPassword);
    server.Reply("api/login", 200, SignInReply(0, 2));
    TryLogin("ada@example.org", kPassword);
    ASSERT_EQ(SceneName(), "Home");
    // The next screens carry the token in their requests.
    Open("Login");
    Click("ResetPassword");
    Click("VerifyOtp");
    Field("OtpField").SetText("1234");
    Field("NewPassword").SetText(kPassword);
    // The new password is part of this request's query, so a failure that logged the full address
    // would expose it.
    server.Reply("api/verify_otp", 500, "");
    Click("OnClickVerifyPassword");
    ASSERT_TRUE(Settle());

    const std::string log = LogText();
    EXPECT_EQ(log.find(kToken), std::string::npos) << log;
    EXPECT_EQ(log.find(kPassword), std::string::npos) << log;
    const std::string files = StoreFileBytes();
    EXPECT_EQ(files.find(kToken), std::string::npos);
    EXPECT_EQ(files.find(kPassword), std::string::npos);
    // The start of the password has no reserved characters, so it is found even where the rest was
    // stored in an escaped form.
    EXPECT_EQ(files.find("pa55"), std::string::npos);
}

}  // namespace
}  // namespace fairo
