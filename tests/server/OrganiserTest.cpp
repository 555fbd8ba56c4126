// The organisers' page's endpoints over HTTP against a real server and database: who may call
// them, the CSRF token on every change, the session cookie, the shared sign-in limits, the
// participants' accounts they change and the audit log of it all.
#include <regex>
#include <set>
#include <thread>

#include "OrganiserFixture.h"
#include "store/EventSchedule.h"

namespace fairo::server::test {
namespace {

using OrganiserTest = OrganiserFixture;

// One request the tests below repeat under different identities. The content type comes last so
// that form posts can leave it out.
struct Endpoint {
    const char* method;
    const char* path;
    const char* body;  // "{ana}" stands for the participant's id
    const char* type = "application/x-www-form-urlencoded";
};

constexpr Endpoint kEndpoints[] = {
    {"POST", "sign-out", ""},
    {"GET", "session", ""},
    {"GET", "leaderboard", ""},
    {"GET", "live", ""},
    {"GET", "participants?q=ana", ""},
    {"POST", "participants", "email=new%40fairo.test&name=New&password=pw"},
    {"POST", "participants/import", "email,name,password\nnew@fairo.test,New,pw\n", "text/csv"},
    {"POST", "participants/reset-password", "id={ana}"},
    {"POST", "participants/disable", "id={ana}&disabled=1"},
    {"GET", "audit", ""},
    {"GET", "event-days", ""},
    {"POST", "event-days/start", "start=2030-01-01"},
    {"POST", "event-days/weights", "weights=20%3D1%2C350%3D1"},
    {"GET", "vouchers", ""},
    {"GET", "vouchers.csv", ""},
    {"GET", "videos", ""},
    {"GET", "charts?date=2030-01-01", ""},
};

// The braces are escaped because they are repeat counts in a regular expression. A body without
// the placeholder comes back unchanged, and "id={ana}" with id 2 becomes "id=2".
std::string BodyOf(const Endpoint& endpoint, std::int64_t ana) {
    return std::regex_replace(endpoint.body, std::regex("\\{ana\\}"), std::to_string(ana));
}

// The same requests run twice, first for strangers and then with a valid session. The second pass
// shows that they are well formed, so each 401 in the first is owed to the caller and not to the
// request.
TEST_F(OrganiserTest, EveryEndpointRefusesAnyoneButASignedInOrganiser) {
    const Session ana = SignIn("ana@fairo.test", "right horse");
    // A session that has ended, and an id nobody was given.
    OrganiserSession ended = SignInOrganiser();
    ASSERT_EQ(Call(ended, "POST", "sign-out").status, 200);
    // It has the length and the digits of a real session id, so only its being unknown can give it
    // away.
    const std::string forged = "fairo_organiser=" + std::string(64, 'a');
    const std::vector<std::pair<std::string, Form>> strangers = {
        {"nobody", {}},
        {"a participant's token", {{"Authorization", "Bearer " + ana.token}}},
        {"a participant's token as the cookie", {{"Cookie", "fairo_organiser=" + ana.token}}},
        {"a forged session", {{"Cookie", forged}}},
        {"an ended session", {{"Cookie", ended.cookie}, {"X-CSRF-Token", ended.csrf}}},
    };
    // Counted after the sign-in above, which writes an entry of its own.
    const auto auditBefore = Count("audit_log");
    for (const Endpoint& endpoint : kEndpoints) {
        for (const auto& [who, headers] : strangers) {
            const Reply reply =
                Client().Send(endpoint.method, std::string("/organiser/api/") + endpoint.path,
                              headers, BodyOf(endpoint, anaId_), endpoint.type);
            EXPECT_EQ(reply.status, 401) << endpoint.path << " by " << who;
            EXPECT_TRUE(reply.body["message"].is_string()) << endpoint.path;
        }
    }
    // A refusal could still have done its work before answering, so the database is checked as
    // well: no log entry, no reset code, no new account, and Ana still enabled.
    EXPECT_EQ(Count("audit_log"), auditBefore);
    EXPECT_EQ(Count("reset_codes"), 0);
    EXPECT_FALSE(Accounts::FindByEmail(*OpenDatabase(), "new@fairo.test"));
    EXPECT_FALSE(Accounts::FindById(*OpenDatabase(), anaId_)->disabled);
    // The organiser's own session opens every one of them.
    const OrganiserSession olga = SignInOrganiser();
    for (const Endpoint& endpoint : kEndpoints) {
        // Signing out is the first row of the table and would end the session that the other rows
        // need.
        if (std::string(endpoint.path) != "sign-out") {
            EXPECT_EQ(Call(olga, endpoint.method, endpoint.path, BodyOf(endpoint, anaId_), nullptr,
                           endpoint.type)
                          .status,
                      200)
                << endpoint.path;
        }
    }
}

TEST_F(OrganiserTest, ThePageIsServedWithItsTypesAndAPolicyAllowingOnlyItsOwnScripts) {
    struct Case {
        const char* path;
        int status;
        const char* type;
    };
    // The header checks in the loop hold for every row, so the missing files and the redirect must
    // carry the policy too. The path with ".." has to end as a page that is not there instead of
    // reaching the app's login.
    for (const Case c : {Case{"/organiser/", 200, "text/html; charset=utf-8"},
                         Case{"/organiser/app.js", 200, "text/javascript; charset=utf-8"},
                         Case{"/organiser/style.css", 200, "text/css; charset=utf-8"},
                         Case{"/organiser/icon.svg", 200, "image/svg+xml"},
                         Case{"/organiser/../admin/api/login", 404, "text/plain; charset=utf-8"},
                         Case{"/organiser/missing.js", 404, "text/plain; charset=utf-8"},
                         Case{"/organiser", 308, "text/plain"}}) {
        const Reply reply = Client().Get(c.path);
        EXPECT_EQ(reply.status, c.status) << c.path;
        EXPECT_EQ(reply.Header("Content-Type"), c.type) << c.path;
        const std::string policy = reply.Header("Content-Security-Policy");
        EXPECT_NE(policy.find("default-src 'none'; script-src 'self'; style-src 'self'"),
                  std::string::npos)
            << c.path << ": " << policy;
        // This word in the policy would let scripts or styles written into the page itself run.
        EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos);
        EXPECT_EQ(reply.Header("X-Content-Type-Options"), "nosniff") << c.path;
    }
    EXPECT_EQ(Client().Get("/organiser").Header("Location"), "/organiser/");
    EXPECT_EQ(Client().Send("POST", "/organiser/", {}).status, 405);
    // A path that only begins like the page's is the API's to refuse.
    EXPECT_EQ(Client().Get("/organisers/").body["code"], 404);
}

TEST_F(OrganiserTest, EveryChangeRefusesAMissingOrWrongCsrfToken) {
    const OrganiserSession olga = SignInOrganiser();
    // A second organiser gives a token that is genuine but belongs to another session, which a
    // check for mere existence would let through.
    AddAccount("otto@fairo.test", "Otto", "other organiser", Role::Organiser);
    OrganiserSession otto;
    TestClient http = Client();
    ASSERT_EQ(OrganiserSignIn(http, "otto@fairo.test", "other organiser", &otto).status, 200);
    // Both sign-ins are logged by now, so any further entry would come from a refused call.
    const auto auditBefore = Count("audit_log");
    const std::string none;
    // As long as a real token, so that its length alone does not give it away.
    const std::string wrong(64, '0');
    for (const Endpoint& endpoint : kEndpoints) {
        if (std::string(endpoint.method) != "POST") {
            continue;
        }
        // Passing a pointer to the empty string makes Call leave the header out, while a null
        // pointer would send Olga's own token.
        const std::string* tokens[] = {&none, &wrong, &otto.csrf};
        for (const std::string* token : tokens) {
            // Signing out is among these rows and comes first: had it gone through without a
            // token, the rows after it would answer 401 instead of 403.
            const Reply reply = Call(olga, endpoint.method, endpoint.path, BodyOf(endpoint, anaId_),
                                     token, endpoint.type);
            EXPECT_EQ(reply.status, 403) << endpoint.path << " with token '" << *token << "'";
        }
    }
    EXPECT_EQ(Count("audit_log"), auditBefore);
    // The session still works: nothing signed it out.
    EXPECT_EQ(Call(olga, "GET", "session").status, 200);
    const auto db = OpenDatabase();
    EXPECT_FALSE(Accounts::FindByEmail(*db, "new@fairo.test"));
    EXPECT_FALSE(Accounts::FindById(*db, anaId_)->disabled);
}

// Follows one browser through its sessions: sign in, sign in again with the old cookie, sign out.
// After each step the session left behind must be refused, and the current one is tried before it
// is ended.
TEST_F(OrganiserTest, SignInGivesAFreshSessionInAStrictHttpOnlyCookieKeptOnlyAsAHash) {
    TestClient http = Client();
    OrganiserSession first;
    const Reply reply = OrganiserSignIn(http, kOrganiser, kOrganiserPassword, &first);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    const std::string cookie = reply.Header("Set-Cookie");
    for (const char* attribute : {"; Path=/organiser/", "; HttpOnly", "; SameSite=Strict"}) {
        EXPECT_NE(cookie.find(attribute), std::string::npos) << cookie;
    }
    // Browsers keep a Secure cookie to HTTPS, so over plain HTTP the page could not stay signed in
    // with one.
    EXPECT_EQ(cookie.find("Secure"), std::string::npos) << "plain HTTP: " << cookie;
    EXPECT_EQ(reply.body["data"]["name"], "Olga");
    EXPECT_EQ(reply.body["data"]["csrf"].get<std::string>().size(), 64u);
    // The database holds neither the id nor anything that contains it.
    const std::string id = first.cookie.substr(first.cookie.find('=') + 1);
    for (const DbRow& row :
         OpenDatabase()->Query("SELECT hash, csrf_token FROM organiser_sessions")) {
        EXPECT_NE(AsText(row[0]), id);
        EXPECT_NE(AsText(row[1]), id);
    }
    // Signing in again from the same browser gives a new id and ends the one it held.
    OrganiserSession second;
    // The first cookie goes along with the request, as a browser that is still signed in would
    // send it.
    ASSERT_EQ(OrganiserSignIn(http, kOrganiser, kOrganiserPassword, &second, first.cookie).status,
              200);
    EXPECT_NE(second.cookie, first.cookie);
    EXPECT_NE(second.csrf, first.csrf);
    EXPECT_EQ(Call(first, "GET", "session").status, 401);
    const Reply current = Call(second, "GET", "session");
    EXPECT_EQ(current.status, 200);
    EXPECT_EQ(current.body["data"]["csrf"], second.csrf);
    // Signing out ends the session and the cookie.
    const Reply out = Call(second, "POST", "sign-out");
    EXPECT_EQ(out.status, 200);
    // Max-Age=0 tells the browser to drop the cookie. The call after it sends the cookie all the
    // same, to show that the session is gone on the server too.
    EXPECT_NE(out.Header("Set-Cookie").find("Max-Age=0"), std::string::npos);
    EXPECT_EQ(Call(second, "GET", "session").status, 401);
}

TEST_F(OrganiserTest, ASessionEndsWhenUnusedForHalfADayOrAWeekOld) {
    const OrganiserSession olga = SignInOrganiser();
    const SessionPolicy policy;
    // Each use keeps it alive for another idle period...
    for (int day = 0; day < 6; ++day) {
        // Each step stops an hour short of the idle limit. If a use were not recorded, two steps
        // would add up to twice the limit less two hours, and the session would be refused on the
        // next round.
        AdvanceClock(policy.idleExpiry - std::chrono::hours(1));
        ASSERT_EQ(Call(olga, "GET", "session").status, 200) << day;
        // The use is noted off the request's path: wait for it.
        const std::int64_t now = UnixSeconds(config.api.clock());
        // The wait runs on the real steady clock and gives up after ten seconds. Olga's is the
        // only session so far, so MAX(used_at) can only be hers.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (
            AsInt(
                OpenDatabase()->Query("SELECT MAX(used_at) FROM organiser_sessions").at(0).at(0)) <
                now &&
            std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // ... up to its age.
    AdvanceClock(policy.lifetime - 6 * (policy.idleExpiry - std::chrono::hours(1)));
    EXPECT_EQ(Call(olga, "GET", "session").status, 401);
    const OrganiserSession fresh = SignInOrganiser();
    // The whole idle limit passes without a use, where the loop above stopped an hour before it.
    AdvanceClock(policy.idleExpiry);
    EXPECT_EQ(Call(fresh, "GET", "session").status, 401);
}

TEST_F(OrganiserTest, ACookieIsSecureBehindATrustedProxyThatWasReachedOverHttps) {
    // The server is already running from SetUp, so it is started again to take up the changed
    // configuration.
    StopServer();
    // The test client connects from this address, which makes it the proxy whose forwarded headers
    // count.
    config.trustedProxies = {"127.0.0.1"};
    StartServer();
    // The connection itself is plain HTTP both times; only the header differs, so the attribute
    // must follow what the proxy reports.
    for (const auto& [proto, secure] : {std::pair{"https", true}, std::pair{"http", false}}) {
        TestClient http = Client();
        http.SetHeaders({{"X-Forwarded-Proto", proto}, {"X-Forwarded-For", "203.0.113.9"}});
        const Reply reply = OrganiserSignIn(http, kOrganiser, kOrganiserPassword);
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.Header("Set-Cookie").ends_with("; Secure"), secure) << proto;
    }
}

// A right password at the wrong door is answered with 403, a wrong one with 401, and neither
// leaves a cookie or a token behind.
TEST_F(OrganiserTest, EachDoorOpensOnlyToItsOwnAccounts) {
    TestClient http = Client();
    const Reply participant = OrganiserSignIn(http, "ana@fairo.test", "right horse");
    EXPECT_EQ(participant.status, 403);
    EXPECT_TRUE(participant.Header("Set-Cookie").empty());
    EXPECT_EQ(OrganiserSignIn(http, kOrganiser, "wrong").status, 401);
    const Reply app = Client().Post("/admin/api/login",
                                    {{"email", kOrganiser}, {"password", kOrganiserPassword}});
    EXPECT_EQ(app.status, 403);
    EXPECT_FALSE(app.body.contains("bearer_token"));
    // Checked before Ana signs in below, as her sign-in would add a token.
    EXPECT_EQ(Count("tokens"), 0);
    // Organisers are not players: the app's leaderboard leaves them out.
    const Session ana = SignIn("ana@fairo.test", "right horse");
    const Reply top = Client().Get("/admin/api/getTopScorers", ana.token);
    // Asserted, not merely expected, because the next line reads the first element.
    ASSERT_EQ(top.body["data"].size(), 1u);
    EXPECT_EQ(top.body["data"][0]["name"], "Ana");
}

// The failures are all made on the organisers' page, yet the app's login is held up as well,
// although it has seen none. Once the limit is reached even the right password is turned away.
TEST_F(OrganiserTest, WrongPasswordsMeetOneLimitAtBothDoors) {
    TestClient http = Client();
    // Takes the number from the default policy, so the test follows when that changes. Each of
    // these failures is still answered as a plain wrong password; only the attempt after them is
    // held up.
    for (int i = 0; i < ThrottlePolicy{}.freeFailures; ++i) {
        ASSERT_EQ(OrganiserSignIn(http, kOrganiser, "guess").status, 401) << i;
    }
    const Reply page = OrganiserSignIn(http, kOrganiser, kOrganiserPassword);
    EXPECT_EQ(page.status, 429);
    EXPECT_EQ(page.Header("Retry-After"), "1");
    EXPECT_EQ(
        Client().Post("/admin/api/login", {{"email", kOrganiser}, {"password", "guess"}}).status,
        429);
    // Another address is not held up, and after the wait the right password works.
    TestClient elsewhere = ClientFrom("127.0.0.2");
    // The same account gets in from a second loopback address while the first is still waiting, so
    // the account alone is not what is held.
    EXPECT_EQ(OrganiserSignIn(elsewhere, kOrganiser, kOrganiserPassword).status, 200);
    // Exactly the one second that Retry-After announced.
    AdvanceClock(std::chrono::seconds(1));
    EXPECT_EQ(OrganiserSignIn(http, kOrganiser, kOrganiserPassword).status, 200);
}

TEST_F(OrganiserTest, AParticipantAddedSignsInAndATakenAddressIsRefused) {
    const OrganiserSession olga = SignInOrganiser();
    // The capitals in the address and the quote, spaces and ampersand in the password are
    // deliberate: sign-in below uses the lower-case address and the same password, so the form's
    // encoding must survive the trip.
    const Reply added = Call(
        olga, "POST", "participants",
        EncodeForm({{"email", "Ben@Fairo.test"}, {"name", "Ben"}, {"password", "ben's & pass"}}));
    ASSERT_EQ(added.status, 200) << added.body.dump();
    EXPECT_TRUE(added.body["data"]["id"].is_number());
    EXPECT_EQ(SignIn("ben@fairo.test", "ben's & pass").userId,
              std::to_string(added.body["data"]["id"].get<std::int64_t>()));
    const auto audit = Count("audit_log");
    // The rows are a taken address in other capitals, one without an at sign, an empty name, an
    // empty password, and an address held by an organiser. Conflicts with an account give 409,
    // malformed values 400.
    for (const auto& [form, status] :
         {std::pair{Form{{"email", "BEN@fairo.test"}, {"name", "B"}, {"password", "p"}}, 409},
          std::pair{Form{{"email", "no-at-sign"}, {"name", "B"}, {"password", "p"}}, 400},
          std::pair{Form{{"email", "c@fairo.test"}, {"name", ""}, {"password", "p"}}, 400},
          std::pair{Form{{"email", "c@fairo.test"}, {"name", "C"}, {"password", ""}}, 400},
          std::pair{Form{{"email", kOrganiser}, {"name", "O"}, {"password", "p"}}, 409}}) {
        const Reply refused = Call(olga, "POST", "participants", EncodeForm(form));
        // The address is the first pair of each form, so it names the failing row.
        EXPECT_EQ(refused.status, status) << form[0].second << " " << refused.body.dump();
        EXPECT_TRUE(refused.body["message"].is_string());
    }
    EXPECT_EQ(Count("audit_log"), audit);
    // Olga, Ana and Ben; none of the refused forms added a fourth.
    EXPECT_EQ(Count("accounts"), 3);
}

// Besides Ana there are two participants here, one with a percent sign in the name, and Olga, who
// must not turn up whatever is searched for.
TEST_F(OrganiserTest, SearchFindsParticipantsByNameOrAddressButNoOrganiser) {
    AddAccount("bo.lind@fairo.test", "Bo Lindqvist", "pw");
    AddAccount("percent@fairo.test", "100% Fun", "pw");
    const OrganiserSession olga = SignInOrganiser();
    // Encodes the text before it goes into the address, since "%" and "@" mean something else or
    // are reserved in a query.
    const auto names = [&](const std::string& text) {
        const Reply reply = Call(olga, "GET", "participants?" + EncodeForm({{"q", text}}));
        EXPECT_EQ(reply.status, 200);
        std::vector<std::string> found;
        for (const auto& p : reply.body["data"]) found.push_back(p["name"]);
        return found;
    };
    EXPECT_EQ(names("LIND"), std::vector<std::string>{"Bo Lindqvist"});
    EXPECT_EQ(names("ana@"), std::vector<std::string>{"Ana"});
    // In an SQL LIKE pattern a bare "%" matches everything. One hit instead of three shows that it
    // is taken literally.
    EXPECT_EQ(names("%"), std::vector<std::string>{"100% Fun"});
    EXPECT_EQ(names("olga"), std::vector<std::string>{});
    // An empty search lists all three participants, still without the organiser.
    EXPECT_EQ(names("").size(), 3u);
    // The text is 101 characters long and is refused outright, not cut short.
    EXPECT_EQ(Call(olga, "GET", "participants?q=" + std::string(101, 'a')).status, 400);
}

TEST_F(OrganiserTest, AnImportReportsEachRefusedRowAndWrongColumnsChangeNothing) {
    const OrganiserSession olga = SignInOrganiser();
    const auto import = [&](const std::string& csv) {
        return Call(olga, "POST", "participants/import", csv, nullptr, "text/csv");
    };
    const Reply done = import(
        "\xEF\xBB\xBFName,Password,EMAIL\r\n"
        "\"Lee, Jo\",\"say \"\"hi\"\"\",jo@fairo.test\r\n"
        "Max,pw,max@fairo.test\r\n"
        "\r\n"
        "Ana Again,pw,ANA@fairo.test\r\n"
        "Max Twice,pw,max@FAIRO.test\r\n"
        "No Password,,np@fairo.test\r\n"
        "Too,many,cells@fairo.test,x\r\n");
    ASSERT_EQ(done.status, 200) << done.body.dump();
    // Jo and Max are added although other rows fail: a bad row is skipped and does not undo the
    // good ones.
    EXPECT_EQ(done.body["data"]["added"], 2);
    std::vector<std::pair<int, std::string>> refused;
    for (const auto& row : done.body["data"]["refused"]) {
        refused.emplace_back(row["line"].get<int>(), row["reason"].get<std::string>());
    }
    EXPECT_EQ(refused, (std::vector<std::pair<int, std::string>>{
                           {5, "an account with this address exists"},
                           {6, "the address is on an earlier line too"},
                           {7, "the password must be 1 to 256 characters"},
                           {8, "the row has 4 cells instead of 3"}}));
    // The doubled quotes in the file stand for single ones, so the password is: say "hi".
    EXPECT_EQ(SignIn("jo@fairo.test", "say \"hi\"").userId.empty(), false);
    EXPECT_EQ(Accounts::FindByEmail(*OpenDatabase(), "jo@fairo.test")->name, "Lee, Jo");

    // Taken after the good import, so that any change from here on would come from a refused file.
    const auto accounts = Count("accounts");
    const auto audit = Count("audit_log");
    // In contrast to a bad row, each of these spoils the whole file: a column missing, one too
    // many, one misnamed, no content at all, and a quote that is never closed.
    for (const std::string csv :
         {"email,name\nx@fairo.test,X\n", "email,name,password,team\nx@fairo.test,X,p,t\n",
          "mail,name,password\nx@fairo.test,X,p\n", "",
          "email,name,password\n\"x@fairo.test,X,p\n"}) {
        const Reply refusedFile = import(csv);
        EXPECT_EQ(refusedFile.status, 400) << csv;
        EXPECT_TRUE(
            refusedFile.body["message"].get<std::string>().starts_with("Nothing was imported"))
            << refusedFile.body.dump();
    }
    std::string tooMany = "email,name,password\n";
    // All 1001 rows are good in themselves, with different addresses, so their number is the only
    // reason to refuse the file.
    for (int i = 0; i < 1001; ++i) {
        tooMany += "p" + std::to_string(i) + "@fairo.test,P,pw\n";
    }
    EXPECT_EQ(import(tooMany).status, 400);
    EXPECT_EQ(Count("accounts"), accounts);
    EXPECT_EQ(Count("audit_log"), audit);
}

TEST_F(OrganiserTest, DisablingRevokesTheTokensAtOnceAndRefusesSignIn) {
    const Session ana = SignIn("ana@fairo.test", "right horse");
    const OrganiserSession olga = SignInOrganiser();
    const std::string id = std::to_string(anaId_);
    ASSERT_EQ(Call(olga, "POST", "participants/disable", "id=" + id + "&disabled=1").status, 200);
    // The token was issued before the account was disabled, so it has to be checked against the
    // account's present state or be withdrawn with it.
    EXPECT_EQ(Client().Get("/admin/api/getTopScorers", ana.token).status, 401);
    const Reply refused = Client().Post("/admin/api/login",
                                        {{"email", "ana@fairo.test"}, {"password", "right horse"}});
    // The password is right, and the answer says why it does not help instead of claiming that it
    // is wrong.
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body["data"][0], "This account has been disabled");
    ASSERT_EQ(Call(olga, "POST", "participants/disable", "id=" + id + "&disabled=0").status, 200);
    EXPECT_FALSE(SignIn("ana@fairo.test", "right horse").token.empty());
    // Organisers and unknown ids are not participants; bad values change nothing.
    for (const std::string& form :
         {"id=" + std::to_string(organiserId_) + "&disabled=1", std::string("id=999&disabled=1")}) {
        EXPECT_EQ(Call(olga, "POST", "participants/disable", form).status, 404) << form;
    }
    // Just 0 and 1 have a meaning here; another number is refused and not read as "yes".
    EXPECT_EQ(Call(olga, "POST", "participants/disable", "id=" + id + "&disabled=2").status, 400);
    // Olga's own account was the target of one of the calls above, and her session still works.
    EXPECT_EQ(Call(olga, "GET", "session").status, 200);
}

TEST_F(OrganiserTest, APasswordResetSendsTheAppsCode) {
    const OrganiserSession olga = SignInOrganiser();
    // The organiser only sets the reset off. The code goes to the participant, who then confirms
    // it at the app's own endpoint with a password of her choice.
    const Reply sent =
        Call(olga, "POST", "participants/reset-password", "id=" + std::to_string(anaId_));
    ASSERT_EQ(sent.status, 200) << sent.body.dump();
    const std::string code = AwaitCode(1);
    // The first message sent is the one for Ana, which ties the code just read to her address.
    EXPECT_NE(Outbox().at(0).find(" ana@fairo.test code "), std::string::npos);
    const Reply confirmed = Client().Get("/admin/api/verify_otp?" +
                                         EncodeForm({{"otp_code", code}, {"password", "new one"}}));
    EXPECT_EQ(confirmed.status, 200);
    EXPECT_FALSE(SignIn("ana@fairo.test", "new one").token.empty());
    EXPECT_EQ(
        Call(olga, "POST", "participants/reset-password", "id=" + std::to_string(organiserId_))
            .status,
        404);
}

TEST_F(OrganiserTest, TheAuditLogHoldsEveryChangeWithWhoAndWhen) {
    const auto before = std::chrono::system_clock::now();
    const OrganiserSession olga = SignInOrganiser();
    const std::string ana = std::to_string(anaId_);
    ASSERT_EQ(Call(olga, "POST", "participants",
                   EncodeForm({{"email", "ben@fairo.test"}, {"name", "Ben"}, {"password", "p"}}))
                  .status,
              200);
    // The second row's address has no at sign, so the entry must read "1 added, 1 refused": a
    // whole import gives one entry, not one per row.
    ASSERT_EQ(Call(olga, "POST", "participants/import",
                   "email,name,password\ncy@fairo.test,Cy,p\nbad,Bad,p\n", nullptr, "text/csv")
                  .status,
              200);
    ASSERT_EQ(Call(olga, "POST", "participants/reset-password", "id=" + ana).status, 200);
    ASSERT_EQ(Call(olga, "POST", "participants/disable", "id=" + ana + "&disabled=1").status, 200);
    ASSERT_EQ(Call(olga, "POST", "participants/disable", "id=" + ana + "&disabled=0").status, 200);
    const Reply log = Call(olga, "GET", "audit");
    ASSERT_EQ(log.status, 200);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& entry : log.body["data"]) {
        EXPECT_EQ(entry["organiser"], kOrganiser);
        // Entries hold whole seconds, so the starting time is cut to seconds too; otherwise an
        // entry made within the same second would seem too early.
        EXPECT_GE(entry["at"].get<std::int64_t>(), UnixSeconds(before));
        entries.emplace_back(entry["action"], entry["detail"]);
    }
    // The newest entry comes first, which puts the sign-in, the first thing done, at the end.
    // Reading the log adds no entry of its own.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::string>>{
                           {"participant enabled", "ana@fairo.test"},
                           {"participant disabled", "ana@fairo.test"},
                           {"password reset sent", "ana@fairo.test"},
                           {"participants imported", "1 added, 1 refused"},
                           {"participant added", "ben@fairo.test"},
                           {"signed in", ""}}));
}

// The live leaderboard's feed read as the browser reads it, up to the event that shows `until`;
// answers the status and what arrived.
std::pair<int, std::string> ReadFeed(TestClient& http, const OrganiserSession& session,
                                     const std::string& until,
                                     const std::function<void()>& onFirstEvent = {}) {
    // An event may arrive split over several pieces, so the searches run on everything received so
    // far and not on the latest piece.
    std::string text;
    bool first = true;
    const int status = http.Stream(
        "/organiser/api/live", {{"Cookie", session.cookie}}, [&](const std::string& piece) {
            text += piece;
            // An event ends with a blank line, looked for only after "data:", so one that ends the
            // opening "retry:" line does not count. While no "data:" has come, the inner search
            // gives npos and the outer one finds nothing either.
            if (first && text.find("\n\n", text.find("data:")) != std::string::npos) {
                first = false;
                if (onFirstEvent)
                    onFirstEvent();
            }
            // Returning false ends the reading as soon as the text has come. A text that never
            // comes keeps it going until the server closes the feed.
            return text.find(until) == std::string::npos;
        });
    return {status, text};
}

TEST_F(OrganiserTest, TheLiveFeedSendsTheBoardAtOnceAndAgainWhenAScoreArrives) {
    const Session ana = SignIn("ana@fairo.test", "right horse");
    const OrganiserSession olga = SignInOrganiser();
    TestClient http = Client();
    // The score is posted only once the first event is complete, so it can reach the text only
    // through a later one. The fixture's feed lasts one second, and the board has to be sent again
    // within it.
    const auto [status, text] = ReadFeed(http, olga, "\"score\":4321", [&] {
        EXPECT_EQ(
            Client()
                .Post("/admin/api/leaderboard",
                      {{"user_id", ana.userId}, {"games", "5"}, {"scores", "4321"}}, ana.token)
                .status,
            200);
    });
    EXPECT_EQ(status, 200);
    // The "retry:" field of an event stream sets how long a browser waits before it connects again
    // after the feed has ended.
    EXPECT_TRUE(text.starts_with("retry: ")) << text;
    EXPECT_NE(text.find("event: leaderboard\ndata: {"), std::string::npos) << text;
    // The score was posted for game "5", which the board shows by its name, together with the
    // participant's name.
    EXPECT_NE(text.find("\"game\":\"Zador\",\"leaders\":[{\"name\":\"Ana\",\"score\":4321}]"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"total\":4321"), std::string::npos) << text;
}

TEST_F(OrganiserTest, AFeedEndsAfterItsLifetimeAndAnEndedSessionGetsNoOther) {
    const OrganiserSession olga = SignInOrganiser();
    TestClient http = Client();
    // Read to its end: the lifetime closes it.
    const auto [status, text] = ReadFeed(http, olga, "never sent");
    EXPECT_EQ(status, 200);
    EXPECT_NE(text.find("event: leaderboard"), std::string::npos);
    ASSERT_EQ(Call(olga, "POST", "sign-out").status, 200);
    TestClient again = Client();
    // A browser reconnects by itself after a feed has ended; with the session gone, that attempt
    // must be refused.
    EXPECT_EQ(ReadFeed(again, olga, "never sent").first, 401);
}

TEST_F(OrganiserTest, OverHttpsTheCookieIsSecureAndTheFeedStreams) {
    StopServer();
    // Set while the server is stopped, since the restart is what takes it up.
    config.insecureHttp = false;
    StartServer();
    TestClient https(Port(), DataDir() / "cert.pem", "localhost");
    OrganiserSession olga;
    const Reply reply = OrganiserSignIn(https, kOrganiser, kOrganiserPassword, &olga);
    ASSERT_EQ(reply.status, 200);
    // No proxy is involved here: the attribute comes from the server's own TLS connection.
    EXPECT_TRUE(reply.Header("Set-Cookie").ends_with("; Secure"));
    // Nobody has scored, so the very first event already shows a total of 0 and the reading can
    // end there.
    const auto [status, text] = ReadFeed(https, olga, "\"total\":0");
    EXPECT_EQ(status, 200);
    EXPECT_NE(text.find("event: leaderboard\ndata: {"), std::string::npos) << text;
}

// Two instances on one PostgreSQL database, as behind nginx.
class SharedOrganiserTest : public OrganiserFixture {
  protected:
    // The database is chosen first, because the base SetUp adds the accounts and starts the first
    // instance on it. The second instance is built last, from the same configuration, and so finds
    // both accounts there.
    void SetUp() override {
        UsePostgres();
        OrganiserFixture::SetUp();
        other_ = std::make_unique<EventServer>(config);
    }
    // Stops the second instance while the base fixture's members, which outlive this class's own,
    // still exist.
    void TearDown() override { other_.reset(); }

    // Sends the session's cookie and token to the second instance, though the first one issued
    // them. The token goes with reads as well as changes.
    Reply OnOther(const OrganiserSession& session, const std::string& method,
                  const std::string& path, const std::string& body = "") {
        return TestClient(other_->Port())
            .Send(method, "/organiser/api/" + path,
                  {{"Cookie", session.cookie}, {"X-CSRF-Token", session.csrf}}, body);
    }

    std::unique_ptr<EventServer> other_;
};

TEST_F(SharedOrganiserTest, ASessionAndTheLiveFeedHoldOnEveryInstance) {
    const OrganiserSession olga = SignInOrganiser();
    EXPECT_EQ(OnOther(olga, "GET", "session").status, 200);
    EXPECT_EQ(OnOther(olga, "POST", "participants",
                      EncodeForm({{"email", "ben@fairo.test"}, {"name", "Ben"}, {"password", "p"}}))
                  .status,
              200);
    // A score that reaches the other instance moves this instance's feed.
    const Session ben = SignIn("ben@fairo.test", "p");
    TestClient http = Client();
    // The feed is open on this instance while the score goes to the other, so the news has to
    // travel through what they share.
    const auto [status, text] = ReadFeed(http, olga, "\"score\":777", [&] {
        EXPECT_EQ(TestClient(other_->Port())
                      .Post("/admin/api/leaderboard",
                            {{"user_id", ben.userId}, {"games", "1"}, {"scores", "777"}}, ben.token)
                      .status,
                  200);
    });
    EXPECT_EQ(status, 200);
    EXPECT_NE(text.find("\"name\":\"Ben\",\"score\":777"), std::string::npos) << text;
    // Signing out on one ends the session on both.
    EXPECT_EQ(OnOther(olga, "POST", "sign-out").status, 200);
    // This instance has served the session before and must still refuse it, so it may not rely on
    // what it remembers of it.
    EXPECT_EQ(Call(olga, "GET", "session").status, 401);
}

// Both changes are made on the second instance, while the day is read and the voucher drawn on the
// first.
TEST_F(SharedOrganiserTest, TheEventDaysAndVoucherWeightsChangedOnOneHoldOnEvery) {
    const OrganiserSession olga = SignInOrganiser();
    // Calendar dates have no arithmetic by days, so the date goes through a day count and back:
    // the day before 1 March becomes the last of February.
    const auto yesterday = std::chrono::year_month_day{
        std::chrono::sys_days{EventSchedule::LocalDate(std::chrono::system_clock::now())} -
        std::chrono::days{1}};
    ASSERT_EQ(OnOther(olga, "POST", "event-days/start",
                      EncodeForm({{"start", EventSchedule::FormatDate(yesterday)}}))
                  .status,
              200);
    // The only amount offered is 80, with weight 1, so the draw has one possible outcome and the
    // test can name it.
    ASSERT_EQ(OnOther(olga, "POST", "event-days/weights", EncodeForm({{"weights", "80=1"}})).status,
              200);
    // The first day is numbered 1, so an event that began yesterday is on day 2 today.
    EXPECT_EQ(Call(olga, "GET", "event-days").body["data"]["day"], 2);
    // This instance draws the app's voucher by them, on the second day.
    const Session ana = SignIn("ana@fairo.test", "right horse");
    const Reply voucher =
        Client().Post("/admin/api/add-reward", {{"user_id", ana.userId}}, ana.token);
    ASSERT_EQ(voucher.status, 200) << voucher.body.dump();
    EXPECT_EQ(voucher.body["data"], (nlohmann::json{{"amount", 80}, {"day", 2}}));
}

}  // namespace
}  // namespace fairo::server::test
