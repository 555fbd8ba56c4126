// Three instances on one PostgreSQL and one Redis behind nginx with the example configuration,
// all started by the test: whichever instance nginx picks, a participant (and an organiser)
// meets the same data, the same limits and the same rooms, and the instances take the client's
// address from nginx alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <fstream>
#include <functional>
#include <thread>

#include "Cluster.h"
#include "MultipartBody.h"
#include "RoomTestClient.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "security/SignInThrottle.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace fairo::cluster {
namespace {

using fairo::server::test::Form;
using fairo::server::test::MultipartBody;
using fairo::server::test::MultipartType;
using fairo::server::test::Reply;
using fairo::server::test::RoomTestClient;
using fairo::server::test::TestClient;

struct Session {
    std::string token;
    std::string userId;
};

std::filesystem::path DemoMediaSample(const std::string& name) {
    return std::filesystem::path(FAIRO_DEMO_MEDIA_DIR) / name;
}

// The demo accounts the first instance seeds.
constexpr const char* kPassword = "fairo-demo";

class ClusterTest : public ::testing::Test {
  protected:
    // Through nginx, from one of the loopback addresses, as a participant's phone.
    TestClient Front(const std::string& from) const {
        return TestClient(cluster.FrontPort(), cluster.Certificate(), "127.0.0.1", from);
    }
    // Straight to an instance, past nginx.
    TestClient Direct(int instance, const std::string& from) const {
        return TestClient(cluster.InstancePort(instance), {}, "127.0.0.1", from);
    }

    Session SignIn(const std::string& email) const {
        const Reply reply =
            Front("127.0.0.2")
                .Post("/admin/api/login", {{"email", email}, {"password", kPassword}});
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        if (reply.status != 200) {
            return {};
        }
        return {reply.body["bearer_token"].get<std::string>(),
                std::to_string(reply.body["data"]["id"].get<std::int64_t>())};
    }

    // `count` clients of the front, connected first and then released together.
    std::vector<int> AtOnce(int count, const std::function<int(TestClient&)>& request) const {
        std::barrier start(count);
        std::vector<int> statuses(static_cast<std::size_t>(count));
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i) {
            threads.emplace_back([&, i] {
                TestClient client = Front("127.0.0.2");
                client.Get("/admin/api/");  // the TLS handshake, before the burst
                start.arrive_and_wait();
                statuses[static_cast<std::size_t>(i)] = request(client);
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        return statuses;
    }

    // An organiser's cookie and CSRF token, signed in through the front.
    Form OrganiserSession() const {
        const fairo::testing::TempDir folder;
        std::ofstream(folder.Path() / "password") << "organiser pass\n";
        EXPECT_EQ(fairo::server::test::RunServerBinary(
                      {"user", "add", "--data-dir", (folder.Path() / "data").string(), "--database",
                       cluster.DatabaseUrl(), "--email", "olga@fairo.test", "--name", "Olga",
                       "--password-file", (folder.Path() / "password").string(), "--organiser"}),
                  0);
        const Reply signedIn =
            Front("127.0.0.2")
                .Send("POST", "/organiser/api/sign-in", {},
                      fairo::server::test::EncodeForm(
                          {{"email", "olga@fairo.test"}, {"password", "organiser pass"}}));
        EXPECT_EQ(signedIn.status, 200) << signedIn.body.dump();
        // nginx says the page was reached over HTTPS, so the cookie goes over HTTPS only.
        const std::string setCookie = signedIn.Header("Set-Cookie");
        EXPECT_TRUE(setCookie.ends_with("; Secure")) << setCookie;
        return {{"Cookie", setCookie.substr(0, setCookie.find(';'))},
                {"X-CSRF-Token", signedIn.body["data"].value("csrf", "")}};
    }

    // Whether every instance answered a request for this path: nginx spread them.
    bool EveryInstanceServed(const std::string& path) const {
        for (int i = 0; i < Cluster::kInstances; ++i) {
            const auto log = cluster.InstanceLog(i);
            if (std::none_of(log.begin(), log.end(), [&](const std::string& line) {
                    return line.find(" " + path + " ") != std::string::npos;
                })) {
                return false;
            }
        }
        return true;
    }

    static int Count(const std::vector<int>& statuses, int status) {
        return static_cast<int>(std::count(statuses.begin(), statuses.end(), status));
    }

    Cluster cluster;
};

TEST_F(ClusterTest, ASignInAndAScoreThroughTheFrontAreOnEveryInstance) {
    const Session ana = SignIn("demo@fairo.test");
    const Reply submitted =
        Front("127.0.0.2")
            .Post("/admin/api/leaderboard",
                  {{"user_id", ana.userId}, {"games", "1"}, {"scores", "300"}}, ana.token);
    ASSERT_EQ(submitted.status, 200) << submitted.body.dump();

    for (int i = 0; i < Cluster::kInstances; ++i) {
        const Reply own = Direct(i, "127.0.0.2")
                              .Post("/admin/api/getscores", {{"user_id", ana.userId}}, ana.token);
        ASSERT_EQ(own.status, 200) << "instance " << i;
        EXPECT_EQ(own.body["data"][0]["game_name"], "Trivia");
        EXPECT_EQ(own.body["data"][0]["scores"], 300) << "instance " << i;
    }
}

TEST_F(ClusterTest, AnOrganisersSessionAndLiveFeedHoldThroughTheFront) {
    const Form session = OrganiserSession();
    for (int i = 0; i < 2 * Cluster::kInstances; ++i) {
        EXPECT_EQ(Front("127.0.0.2").Send("GET", "/organiser/api/session", session).status, 200);
    }
    EXPECT_TRUE(EveryInstanceServed("/organiser/api/session"));

    // The feed passes nginx as it comes, and moves with a score that any instance takes.
    const Session ana = SignIn("demo@fairo.test");
    bool submitted = false;
    std::string feed;
    const int status =
        Front("127.0.0.2").Stream("/organiser/api/live", session, [&](const std::string& piece) {
            feed += piece;
            if (!submitted && feed.find("event: leaderboard") != std::string::npos) {
                submitted = true;
                EXPECT_EQ(Front("127.0.0.2")
                              .Post("/admin/api/leaderboard",
                                    {{"user_id", ana.userId}, {"games", "4"}, {"scores", "2468"}},
                                    ana.token)
                              .status,
                          200);
            }
            return feed.find("\"score\":2468") == std::string::npos;
        });
    EXPECT_EQ(status, 200);
    EXPECT_NE(feed.find("\"game\":\"Scribble\",\"leaders\":[{\"name\":\"Demo Visitor\""),
              std::string::npos)
        << feed;
}

TEST_F(ClusterTest, AVideoUploadedThroughOneInstanceIsServedByEvery) {
    const Form session = OrganiserSession();
    const std::string video = fairo::testing::FileText(DemoMediaSample("videos/cheer-hill.mp4"));
    const Reply added =
        Front("127.0.0.2")
            .Send("POST", "/organiser/api/videos", session,
                  MultipartBody(
                      {{"category", "BRANCH CHEER", "", ""},
                       {"description", "Harbour choir", "", ""},
                       {"video", video, "choir.mp4", "video/mp4"},
                       {"thumbnail",
                        fairo::testing::FileText(DemoMediaSample("thumbnails/cheer-hill.png")),
                        "choir.png", "image/png"}}),
                  MultipartType());
    ASSERT_EQ(added.status, 200) << added.body.dump();

    const Session ana = SignIn("demo@fairo.test");
    const Reply booth = Front("127.0.0.2").Get("/admin/api/videos/" + ana.userId, ana.token);
    std::string path;
    for (const auto& entry : booth.body["data"]) {
        if (entry["description"] == "Harbour choir") {
            path = entry["path"];
        }
    }
    ASSERT_FALSE(path.empty()) << booth.body.dump();
    for (int i = 0; i < Cluster::kInstances; ++i) {
        const Reply served = Direct(i, "127.0.0.2").Get("/admin/" + path);
        EXPECT_EQ(served.status, 200) << "instance " << i;
        EXPECT_EQ(served.text, video) << "instance " << i;
    }
}

TEST_F(ClusterTest, WrongPasswordsSpreadOverTheInstancesMeetOneLimit) {
    constexpr int kBurst = 24;
    const auto statuses = AtOnce(kBurst, [](TestClient& http) {
        return http.Post("/admin/api/login", {{"email", "demo2@fairo.test"}, {"password", "wrong"}})
            .status;
    });
    // Three instances each with a limit of their own would let 15 through. One more than the
    // free failures only when the burst's tail arrives after the first wait (1 s) has passed.
    const int free = fairo::server::ThrottlePolicy{}.freeFailures;
    EXPECT_GE(Count(statuses, 401), free);
    EXPECT_LE(Count(statuses, 401), free + 1);
    EXPECT_EQ(Count(statuses, 401) + Count(statuses, 429), kBurst);
    EXPECT_TRUE(EveryInstanceServed("/admin/api/login"));
}

TEST_F(ClusterTest, FiftyVoucherClaimsOverTheInstancesGiveOne) {
    const Session ana = SignIn("demo3@fairo.test");
    const auto statuses = AtOnce(50, [&](TestClient& http) {
        return http.Post("/admin/api/add-reward", {{"user_id", ana.userId}}, ana.token).status;
    });
    EXPECT_EQ(Count(statuses, 200), 1);
    EXPECT_EQ(Count(statuses, 409), 49);
    EXPECT_TRUE(EveryInstanceServed("/admin/api/add-reward"));
}

// Wrong reset codes are limited per client address (20 a quarter hour), so which address an
// instance took a request for shows in whether it still answers 400 or already 429.
TEST_F(ClusterTest, TheInstancesTakeTheClientsAddressFromTheFrontOnly) {
    const std::string wrongCode = "/admin/api/verify_otp?otp_code=0000-0000-0000&password=x";
    TestClient used = Front("127.0.0.2");
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(used.Get(wrongCode).status, 400) << i;
    }
    ASSERT_EQ(used.Get(wrongCode).status, 429);

    struct Case {
        const char* what;
        std::function<TestClient()> client;
        const char* forwardedFor;
        int status;
    };
    const std::vector<Case> cases = {
        {"another client through the front", [&] { return Front("127.0.0.3"); }, "", 400},
        {"another client through the front naming the used one", [&] { return Front("127.0.0.4"); },
         "127.0.0.2", 400},
        {"an untrusted client straight to an instance naming the used one",
         [&] { return Direct(1, "127.0.0.5"); }, "127.0.0.2", 400},
        {"the trusted proxy's address naming the used one", [&] { return Direct(2, "127.0.0.1"); },
         "127.0.0.2", 429},
    };
    for (const Case& c : cases) {
        TestClient client = c.client();
        if (*c.forwardedFor != '\0') {
            client.SetHeaders({{"X-Forwarded-For", c.forwardedFor}});
        }
        EXPECT_EQ(client.Get(wrongCode).status, c.status) << c.what;
    }
}

// The front spreads the WebSockets over the instances, and players meet in one room
// whichever instance each reaches.
TEST_F(ClusterTest, PlayersThroughTheFrontMeetInOneRoom) {
    const Session ana = SignIn("demo@fairo.test");
    const Session ben = SignIn("demo2@fairo.test");
    RoomTestClient anaRooms(cluster.FrontPort(), cluster.Certificate(), ana.token);
    anaRooms.Hello("ana");
    anaRooms.Send({{"type", "create"}, {"room", "Match"}, {"max_players", 4}});
    anaRooms.Expect("joined");
    for (int i = 0; i < 2 * Cluster::kInstances; ++i) {
        RoomTestClient benRooms(cluster.FrontPort(), cluster.Certificate(), ben.token);
        benRooms.Hello("ben");
        benRooms.Send({{"type", "join_random"}, {"max_players", 4}});
        const auto joined = benRooms.Expect("joined");
        EXPECT_EQ(joined["room"]["name"], "Match") << "attempt " << i;
        benRooms.Send({{"type", "leave"}});
        benRooms.Expect("left");
    }
    EXPECT_TRUE(EveryInstanceServed("/rooms"));
    EXPECT_EQ(RoomTestClient::UpgradeStatus(cluster.FrontPort(), cluster.Certificate(), ""), 401);
}

}  // namespace
}  // namespace fairo::cluster
