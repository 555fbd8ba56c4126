// Sign-in and sign-out over HTTP against a real server and database.
#include <algorithm>
#include <barrier>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "EventService.h"
#include "RawConnection.h"
#include "ServerFixture.h"
#include "db/Database.h"
#include "security/MemorySignInThrottle.h"
#include "store/EventSchedule.h"

namespace fairo::server::test {
namespace {

// The account is stored with capitals in its email, while most tests sign in with lower case, so
// they also rely on emails matching regardless of case.
class SignInTest : public ServerFixture {
  protected:
    void SetUp() override {
        AddAccount("Ana@Fairo.test", "Ana", "right horse");
        StartServer();
    }
    // Returns refusals as they come, where the fixture's SignIn() would fail the test on them.
    // Each call uses a new client.
    Reply Login(const std::string& email, const std::string& password) {
        return Client().Post("/admin/api/login", {{"email", email},
                                                  {"password", password},
                                                  {"device_name", "My Device"},
                                                  {"device_type", "Mobile"},
                                                  {"device_id", "xxxx"}});
    }
};

// The email is written differently from the stored one in the first sign-in and must still match.
// The day is 1 because the fixture starts the event today. The second sign-in must report that it
// is no longer the first and receive a token of its own.
TEST_F(SignInTest, SignInAnswersTokenIdentityAndNumbers) {
    const Reply first = Login("ana@fairo.TEST", "right horse");
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.body["code"], 200);
    EXPECT_EQ(first.body["bearer_token"].get<std::string>().size(), 64u);
    EXPECT_TRUE(first.body["totalScore"].is_number());
    EXPECT_EQ(first.body["fairo_day"], 1);
    EXPECT_TRUE(first.body["data"]["id"].is_number());
    EXPECT_EQ(first.body["data"]["name"], "Ana");
    EXPECT_EQ(first.body["data"]["login_first_time"], 1);

    const Reply second = Login("Ana@Fairo.test", "right horse");
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(second.body["data"]["login_first_time"], 0);
    EXPECT_NE(second.body["bearer_token"], first.body["bearer_token"]);
}

TEST_F(SignInTest, WrongCredentialsAnswerAOneTextArray) {
    // A wrong password, an unknown email and an empty password must all get the same status and
    // shape of answer, so the reply does not tell which part was wrong.
    for (const auto& [email, password] :
         {std::pair{"ana@fairo.test", "wrong horse"}, std::pair{"nobody@fairo.test", "right horse"},
          std::pair{"ana@fairo.test", ""}}) {
        const Reply reply = Login(email, password);
        EXPECT_EQ(reply.status, 401) << email;
        ASSERT_TRUE(reply.body["data"].is_array()) << reply.body.dump();
        EXPECT_EQ(reply.body["data"].size(), 1u);
        EXPECT_TRUE(reply.body["data"][0].is_string());
    }
    // A password field that is absent is a malformed request and gets 400, unlike the empty one
    // above, which counts as a wrong password.
    const Reply missing = Client().Post("/admin/api/login", {{"email", "ana@fairo.test"}});
    EXPECT_EQ(missing.status, 400);
    EXPECT_TRUE(missing.body["message"].is_string());
}

TEST_F(SignInTest, EventDayFollowsTheSchedule) {
    // Before the first day the reply is refused; after the fifth the day keeps counting.
    struct Case {
        int startOffsetDays;
        int status;
        int day;
    };
    for (const Case c : {Case{1, 403, 0}, Case{0, 200, 1}, Case{-4, 200, 5}, Case{-5, 200, 6}}) {
        {
            const auto opened = OpenDatabase();
            Database& db = *opened;
            const auto today =
                std::chrono::sys_days{EventSchedule::LocalDate(std::chrono::system_clock::now())};
            EventSchedule::SetStart(
                db, std::chrono::year_month_day{today + std::chrono::days{c.startOffsetDays}});
        }
        const Reply reply = Login("ana@fairo.test", "right horse");
        ASSERT_EQ(reply.status, c.status) << c.startOffsetDays;
        if (c.status == 200) {
            EXPECT_EQ(reply.body["fairo_day"], c.day);
        } else {
            EXPECT_NE(reply.body["data"].get<std::string>().find("Fairo not started yet"),
                      std::string::npos);
            EXPECT_FALSE(reply.body.contains("bearer_token"));
        }
    }
}

// Both sessions belong to one account, so the last request shows that signing out ends a token and
// not the account's other sessions. The second sign-out gets 401 because its token has already
// been revoked.
TEST_F(SignInTest, SignOutRevokesOnlyThatToken) {
    const Session kept = SignIn("ana@fairo.test", "right horse");
    const Session ended = SignIn("ana@fairo.test", "right horse");
    TestClient client = Client();
    EXPECT_EQ(client.Get("/admin/api/logout/" + ended.userId, ended.token).status, 200);
    EXPECT_EQ(client.Get("/admin/api/getTopScorers", ended.token).status, 401);
    EXPECT_EQ(client.Get("/admin/api/logout/" + ended.userId, ended.token).status, 401);
    EXPECT_EQ(client.Get("/admin/api/getTopScorers", kept.token).status, 200);
}

TEST_F(SignInTest, TokensAreStoredOnlyAsHashes) {
    const Session session = SignIn("ana@fairo.test", "right horse");
    const auto opened = OpenDatabase();
    Database& db = *opened;
    const auto rows = db.Query("SELECT hash FROM tokens");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(AsText(rows[0][0]), session.token);
    EXPECT_TRUE(
        db.Query("SELECT 1 FROM accounts WHERE password_hash LIKE '%right horse%'").empty());
}

TEST_F(SignInTest, TheLogNamesRequestsButNoSecrets) {
    const Session session = SignIn("ana@fairo.test", "right horse");
    Client().Get("/admin/api/getTopScorers", session.token);
    const auto lines = LogLines(2);
    ASSERT_GE(lines.size(), 2u);
    // A line is written once its reply has gone, so the two may come in either order.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("POST /admin/api/login 200") != std::string::npos;
    })) << lines[0];
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(session.token), std::string::npos);
        EXPECT_EQ(line.find("right horse"), std::string::npos);
        EXPECT_EQ(line.find("right+horse"), std::string::npos);
    }
}

// Each test signs in on a running server and then moves its clock, so that weeks of token life
// pass without waiting.
class TokenLifetimeTest : public ServerFixture {
  protected:
    void SetUp() override {
        AddAccount("ana@fairo.test", "Ana", "right horse");
        StartServer();
    }
    // A score submission writes, so its reply also waits for the noted use of its token.
    int Use(const Session& session) {
        return Client()
            .Post("/admin/api/leaderboard",
                  {{"user_id", session.userId}, {"games", "1"}, {"scores", "5"}}, session.token)
            .status;
    }
};

// The token is used on days 20, 40, 60 and 80 and refused on day 91. The last gap is only 11 days,
// shorter than the gaps it survived before, so the refusal comes from the token's age and not from
// lack of use.
TEST_F(TokenLifetimeTest, ATokenInUseExpiresAtItsAge) {
    const Session session = SignIn("ana@fairo.test", "right horse");
    for (int day = 20; day <= 80; day += 20) {
        AdvanceClock(std::chrono::days(20));
        ASSERT_EQ(Use(session), 200) << "day " << day;
    }
    AdvanceClock(std::chrono::days(11));
    EXPECT_EQ(Use(session), 401);
}

// Both tokens are equally old, so only their use sets them apart. On day 31 the idle one has gone
// 31 days without use and is refused, while the other was used 2 days earlier and still works.
TEST_F(TokenLifetimeTest, AnUnusedTokenExpires) {
    const Session used = SignIn("ana@fairo.test", "right horse");
    const Session idle = SignIn("ana@fairo.test", "right horse");
    AdvanceClock(std::chrono::days(29));
    EXPECT_EQ(Use(used), 200);
    AdvanceClock(std::chrono::days(2));
    EXPECT_EQ(Use(idle), 401);
    EXPECT_EQ(Use(used), 200);
}

TEST_F(TokenLifetimeTest, ASignInBeyondTheCapRevokesTheOldest) {
    const std::int64_t cap = TokenPolicy{}.perAccount;
    std::vector<Session> sessions;
    for (std::int64_t i = 0; i <= cap; ++i) {
        sessions.push_back(SignIn("ana@fairo.test", "right horse"));
        AdvanceClock(std::chrono::seconds(1));
    }
    EXPECT_EQ(Use(sessions.front()), 401);
    for (std::size_t i = 1; i < sessions.size(); ++i) {
        EXPECT_EQ(Use(sessions[i]), 200) << i;
    }
    const auto opened = OpenDatabase();
    Database& db = *opened;
    EXPECT_EQ(AsInt(db.Query("SELECT COUNT(*) FROM tokens").at(0).at(0)), cap);
}

// SetUp() leaves the server stopped so that each test can set its own limits in config before
// starting it.
class SignInThrottleTest : public ServerFixture {
  protected:
    void SetUp() override {
        AddAccount("ana@fairo.test", "Ana", "right horse");
        AddAccount("ben@fairo.test", "Ben", "right horse");
    }
    // The client is passed in because waits are counted per address and account, and the client
    // decides which address the server sees.
    static Reply Login(TestClient& client, const std::string& email, const std::string& password) {
        return client.Post("/admin/api/login", {{"email", email}, {"password", password}});
    }
};

TEST_F(SignInThrottleTest, GuessesSlowTheirOwnAddressAtThatAccountOnly) {
    // A short limit lets the wait reach its longest within a few rounds: 1, 2, 4 and then 4 again
    // instead of 8.
    config.api.signInThrottle.longestWait = std::chrono::seconds(4);
    StartServer();
    TestClient attacker = ClientFrom("127.0.0.2");
    // The free failures are answered as ordinary wrong passwords. The last of them starts the
    // first wait, which the next attempt then meets.
    for (int i = 0; i < ThrottlePolicy{}.freeFailures; ++i) {
        ASSERT_EQ(Login(attacker, "ana@fairo.test", "guess").status, 401) << i;
    }
    // Each further failure doubles the wait, up to the longest; a wait is answered at once,
    // even for the right password.
    for (const int wait : {1, 2, 4, 4}) {
        // The right password in another spelling of the email is still refused, so the wait
        // belongs to the account however it is typed. The clock then moves by just the wait that
        // was reported, and the guess that follows is let in, fails and sets the next, longer
        // wait.
        const Reply refused = Login(attacker, "ANA@fairo.test", "right horse");
        ASSERT_EQ(refused.status, 429) << wait;
        EXPECT_EQ(refused.body["retry_after"], wait);
        EXPECT_TRUE(refused.body["data"][0].is_string());
        AdvanceClock(std::chrono::seconds(wait));
        EXPECT_EQ(Login(attacker, "ana@fairo.test", "guess").status, 401) << wait;
    }
    // The owner elsewhere and another account behind the attacker's address are not slowed.
    TestClient owner = ClientFrom("127.0.0.3");
    EXPECT_EQ(Login(owner, "ana@fairo.test", "right horse").status, 200);
    EXPECT_EQ(Login(attacker, "ben@fairo.test", "right horse").status, 200);
    // Nor is the owner locked out behind it: after the wait the right password works.
    AdvanceClock(std::chrono::seconds(4));
    EXPECT_EQ(Login(attacker, "ana@fairo.test", "right horse").status, 200);
}

TEST_F(SignInThrottleTest, AWaitIsSentAsRetryAfter) {
    EventService service(DataDir(), config.database, config.api);
    auto login = [&service](const std::string& password) {
        HttpRequest request;
        request.method = "POST";
        request.target = "/admin/api/login";
        request.body = "email=ana%40fairo.test&password=" + password;
        request.clientAddress = "10.0.0.1";
        std::promise<HttpResponse> reply;
        service.Handle(request,
                       [&reply](HttpResponse response) { reply.set_value(std::move(response)); });
        return reply.get_future().get();
    };
    for (int i = 0; i < ThrottlePolicy{}.freeFailures; ++i) {
        ASSERT_EQ(login("guess").status, 401) << i;
    }
    const HttpResponse refused = login("right horse");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.headers,
              (std::vector<std::pair<std::string, std::string>>{{"Retry-After", "1"}}));
}

TEST_F(SignInThrottleTest, APairQuietForADayStartsAfresh) {
    StartServer();
    TestClient attacker = ClientFrom("127.0.0.2");
    const int free = ThrottlePolicy{}.freeFailures;
    // Each round uses up the free failures and then meets the wait. Without the reset, the second
    // round's first guesses would not all get 401 and its wait would have grown.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < free; ++i) {
            ASSERT_EQ(Login(attacker, "ana@fairo.test", "guess").status, 401) << round << i;
        }
        // The first wait, not one doubled from the day before.
        EXPECT_EQ(Login(attacker, "ana@fairo.test", "guess").body["retry_after"], 1) << round;
        AdvanceClock(ThrottlePolicy{}.memory);
    }
}

TEST(ThrottleMemoryTest, PastItsBoundTheQuietestPairsAreForgotten) {
    MemorySignInThrottle throttle(
        {.freeFailures = 1, .firstWait = std::chrono::minutes(1), .pairs = 4});
    const auto start = std::chrono::system_clock::now();
    for (int pair = 0; pair < 5; ++pair) {
        auto attempt =
            throttle.Admit("pair " + std::to_string(pair), start + std::chrono::seconds(pair));
        ASSERT_TRUE(std::holds_alternative<SignInThrottle::Attempt>(attempt)) << pair;
        std::get<SignInThrottle::Attempt>(attempt).Fail(start + std::chrono::seconds(pair));
    }
    const auto later = start + std::chrono::seconds(10);
    // The two quietest are forgotten and may try again; the latest still wait.
    for (const auto& [pair, waits] : {std::pair{"pair 0", false}, std::pair{"pair 1", false},
                                      std::pair{"pair 3", true}, std::pair{"pair 4", true}}) {
        EXPECT_EQ(std::holds_alternative<std::chrono::seconds>(throttle.Admit(pair, later)), waits)
            << pair;
    }
}

// Wrong sign-ins from one client address, each for an email of its own so that no throttle holds
// them back: only the hashing queue does.
class HashingQueueTest : public SignInThrottleTest {
  protected:
    // The account setup of the parent class is kept, and the server is again left for the test to
    // start.
    void SetUp() override {
        SignInThrottleTest::SetUp();
        // With one hashing thread, attempts are worked off one at a time, so the order in which
        // the queue serves addresses shows in the answers.
        config.api.hashThreads = 1;
        // The first number bounds what one address may have queued and the second bounds the whole
        // queue, here wide enough that only the first comes into play.
        config.api.hashQueue = {kPerAddress, 100};
        // Slow enough that the attack's backlog takes a while to work off, and that a durable
        // write takes less than a hash.
        config.api.passwordCost = {2, std::size_t{32} * 1024 * 1024};
    }
    // Starts the burst and returns without waiting for its answers. The barrier is shared with the
    // threads because they may still be using it after this method has returned.
    void Attack(int requests) {
        auto start = std::make_shared<std::barrier<>>(requests);
        for (int i = 0; i < requests; ++i) {
            attack_.emplace_back([this, i, start] {
                TestClient client = ClientFrom("127.0.0.2");
                client.Get("/admin/api/getTopScorers");  // connected before the burst
                start->arrive_and_wait();
                const int status =
                    Login(client, "guess" + std::to_string(i) + "@fairo.test", "guess").status;
                // The lock is taken only once the reply is in, so counting never holds up the
                // other requests.
                std::lock_guard lock(mutex_);
                ++answered_[status];
                changed_.notify_all();
            });
        }
    }
    // Waits (generously) until the attack has had `count` answers of `status`.
    bool AwaitAnswers(int status, int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30),
                                 [&] { return answered_[status] >= count; });
    }
    int Answers(int status) {
        // Looking up a status that has not been seen yet inserts it with 0, so even this read
        // changes the map and needs the lock.
        std::lock_guard lock(mutex_);
        return answered_[status];
    }
    // Runs even after a failed ASSERT. The threads use this object's members, and destroying a
    // thread that has not been joined would end the whole program.
    void TearDown() override {
        for (std::thread& thread : attack_) {
            thread.join();
        }
    }

    static bool IsSignIn(const std::string& logLine) {
        return logLine.find(" POST /admin/api/login ") != std::string::npos;
    }

    static constexpr int kPerAddress = 10;
    std::vector<std::thread> attack_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, int> answered_;
};

TEST_F(HashingQueueTest, AFullAddressIsRefusedAtOnceAndAnotherIsServedFirst) {
    StartServer();
    // Twice what one address may queue: of 20 requests about 10 must be refused. The check below
    // asks for 20 - 10 - 3 = 7, which leaves room for hashes that finish during the burst.
    constexpr int kRequests = 2 * kPerAddress;
    Attack(kRequests);
    // Beyond its queue's bound the address is refused at once (a few fewer when hashes end
    // while the burst arrives).
    ASSERT_TRUE(AwaitAnswers(429, kRequests - kPerAddress - 3)) << Answers(429);
    TestClient owner = ClientFrom("127.0.0.3");
    ASSERT_EQ(owner.Get("/admin/api/getTopScorers").status, 401);  // connected before timing
    // Counts only the burst's answers, as the owner's own requests are not entered in the tally.
    // The difference taken after the sign-in is the number of burst hashes that finished while the
    // owner waited.
    const int before = Answers(401);
    const Reply signedIn = Login(owner, "ana@fairo.test", "right horse");
    const int during = Answers(401) - before;
    // Whatever has had neither answer is still waiting. With 9 refused and 4 hashed, for example,
    // 20 - 9 - 4 = 7 remain, and fewer than 7 may have finished during the owner's sign-in.
    const int stillQueued = kRequests - Answers(429) - Answers(401);
    EXPECT_EQ(signedIn.status, 200);
    // Served in the next turn: the hash in progress and about one more ran ahead of it (and a
    // few while its sign-in was written), while most of the attack's backlog still waits; in
    // arrival order all of it would have run first.
    EXPECT_LT(during, stillQueued);
}

TEST_F(HashingQueueTest, AQueueFullOfOneAddressMakesRoomForAnother) {
    // Both bounds are equal, so a single address can fill the entire queue.
    config.api.hashQueue = {kPerAddress, kPerAddress};
    StartServer();
    constexpr int kRequests = 2 * kPerAddress;
    Attack(kRequests);
    ASSERT_TRUE(AwaitAnswers(429, kRequests - kPerAddress - 3)) << Answers(429);
    // The attack's newest queued attempt gives way, instead of everyone else getting 503.
    TestClient owner = ClientFrom("127.0.0.3");
    EXPECT_EQ(Login(owner, "ana@fairo.test", "right horse").status, 200);
}

TEST_F(HashingQueueTest, WorkWhoseClientWaitedTooLongIsDropped) {
    StartServer();
    // Equal to the bound for one address, so no request is turned away with 429 and each ends in
    // either 401 or 503.
    constexpr int kRequests = 10;
    Attack(kRequests);
    // One finished hash shows that the burst has reached the queue, so moving the clock finds
    // attempts waiting there.
    ASSERT_TRUE(AwaitAnswers(401, 1));
    // Everyone still queued has now waited longer than a client would.
    AdvanceClock(ApiSettings{}.hashQueueWait + std::chrono::seconds(1));
    // Joined here and not in TearDown(), because the totals below are final only when every
    // request has been answered.
    for (std::thread& thread : attack_) {
        thread.join();
    }
    // Leaves TearDown() nothing to join, as joining a thread twice throws.
    attack_.clear();
    // How many hashes finish before the clock moves varies from run to run, so only one dropped
    // attempt is required, while the sum must still account for all ten.
    EXPECT_GE(Answers(503), 1);
    EXPECT_EQ(Answers(401) + Answers(503), kRequests);
}

TEST_F(HashingQueueTest, WorkWhoseClientHasGoneIsDropped) {
    // One hash lasts long enough for every client to give up while the first is hashed.
    config.api.passwordCost = {40, std::size_t{32} * 1024 * 1024};
    StartServer();
    constexpr int kRequests = 8;
    {
        std::vector<RawConnection> gone;
        for (int i = 0; i < kRequests; ++i) {
            const std::string body = "email=gone" + std::to_string(i) + "%40fairo.test&password=x";
            gone.emplace_back(Port());
            ASSERT_TRUE(gone.back().Send(
                "POST /admin/api/login HTTP/1.1\r\nHost: x\r\n"
                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\n\r\n" + body));
        }
    }
    // At most the hash already running when they closed is spent; the rest go unhashed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<std::string> lines;
    while (std::ranges::count_if(lines, IsSignIn) < kRequests &&
           std::chrono::steady_clock::now() < deadline) {
        lines = LogLines(lines.size() + 1);
    }
    std::map<int, int> statuses;
    for (const std::string& line : lines) {
        if (IsSignIn(line)) {
            ++statuses[std::stoi(line.substr(line.find("/login ") + 7))];
        }
    }
    EXPECT_LE(statuses[401], 1);
    EXPECT_EQ(statuses[401] + statuses[503], kRequests);
}

}  // namespace
}  // namespace fairo::server::test
