// The fairo-server binary: first start with demo data over HTTPS, adding accounts, shutting
// down, and writes that survive the process being killed.
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <fstream>
#include <map>

#include "ServerProcess.h"
#include "TestClient.h"
#include "TestPostgres.h"
#include "db/PostgresDatabase.h"
#include "db/SqliteDatabase.h"
#include "support/TempDir.h"

namespace fairo::server::test {
namespace {

// Runs the server binary as a child process on a data directory inside a temporary one, and judges
// it by exit codes, HTTP replies and the database it leaves behind. Start gives a running server
// to talk to, while RunServerBinary gives the exit code of a run that adds an account or must be
// refused. One run hands its state to the next through the data directory or the PostgreSQL
// database, so accounts are added before the server that signs them in is started. Every test gets
// a fresh fixture and so begins with no accounts.
class CommandLineTest : public ::testing::Test {
  protected:
    // Extra options follow --data-dir, and each start within a test uses the same directory, so a
    // second start finds what the first one stored.
    ServerProcess Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--data-dir", data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return ServerProcess(args, dir / "server.log");
    }
    // On success the reply's `bearer_token` and `data.id` are what the tests pass on to later
    // calls.
    Reply Login(TestClient& client, const std::string& email, const std::string& password) {
        return client.Post("/admin/api/login", {{"email", email}, {"password", password}});
    }

    // Must stay the first member: `dir` refers to its path and `data` is built from `dir`, and
    // members are initialised in the order they are declared.
    fairo::testing::TempDir temp;
    const std::filesystem::path& dir = temp.Path();
    const std::filesystem::path data = dir / "data";
};

TEST_F(CommandLineTest, FirstStartSeedsTheDemoAndServesHttps) {
    ServerProcess server = Start({"--seed-demo"});
    // No --cert is given, so the certificate to trust is the one the server itself put in the data
    // directory; the client can only be built after Start.
    TestClient client(server.Port(), data / "cert.pem", "localhost");
    for (const char* email : {"demo@fairo.test", "demo2@fairo.test", "demo3@fairo.test"}) {
        const Reply reply = Login(client, email, "fairo-demo");
        ASSERT_EQ(reply.status, 200) << email;
        // Seeding without --event-start puts the demo accounts on the first day of the event, with
        // nothing scored yet.
        EXPECT_EQ(reply.body["fairo_day"], 1);
        EXPECT_EQ(reply.body["totalScore"], 0);
    }
    EXPECT_EQ(server.Stop(SIGTERM), 0);

    // A later start keeps the data and the schedule; SIGINT stops it as cleanly.
    ServerProcess again = Start({"--seed-demo", "--event-start", "2099-01-01"});
    TestClient second(again.Port(), data / "cert.pem", "localhost");
    const Reply early = Login(second, "demo@fairo.test", "fairo-demo");
    // 403 and not the 401 of a wrong password: the account is known, but an event starting in 2099
    // has not begun.
    EXPECT_EQ(early.status, 403);
    EXPECT_EQ(again.Stop(SIGINT), 0);
}

// The demo catalogue is our own: eight short videos in the three categories, each with a
// thumbnail, served by the server itself at the signed addresses the catalogue gives.
TEST_F(CommandLineTest, TheDemoCatalogueServesItsOwnVideosAndThumbnails) {
    ServerProcess server = Start({"--seed-demo", "--insecure-http"});
    TestClient client(server.Port());
    const Reply login = Login(client, "demo@fairo.test", "fairo-demo");
    ASSERT_EQ(login.status, 200);
    const std::string id = std::to_string(login.body["data"]["id"].get<int>());
    const Reply catalogue =
        client.Get("/admin/api/videos/" + id, login.body["bearer_token"].get<std::string>());
    ASSERT_EQ(catalogue.body["data"].size(), 8u);
    std::map<std::string, int> types;
    // A plain client without the bearer token: the addresses carry their own signature, and the
    // replies are media bytes, not JSON.
    httplib::Client media("127.0.0.1", server.Port());
    for (const auto& video : catalogue.body["data"]) {
        ++types[video["type"].get<std::string>()];
        // Paths in the catalogue are relative to /admin/, hence the prefix.
        const auto clip = media.Get("/admin/" + video["path"].get<std::string>());
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->status, 200);
        EXPECT_EQ(clip->get_header_value("Content-Type"), "video/mp4");
        // An MP4 file opens with a four-byte box size and then the box type, so `ftyp` stands at
        // offset 4; a PNG has one byte before its letters, so those are read from offset 1.
        EXPECT_EQ(clip->body.substr(4, 4), "ftyp");
        const auto picture = media.Get("/admin/" + video["thumbnail"].get<std::string>());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
        EXPECT_EQ(picture->body.substr(1, 3), "PNG");
    }
    EXPECT_EQ(types, (std::map<std::string, int>{
                         {"A DAY IN A LIFE", 3}, {"BRANCH CHEER", 3}, {"CEO", 2}}));
    EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST_F(CommandLineTest, UserAddTakesThePasswordFromAFile) {
    const auto passwordFile = dir / "password";
    // The stream is a temporary, closed at the end of this statement, so the password is on disk
    // before the binary reads it. Its newline must not become part of the password, which the two
    // sign-ins below tell apart: 200 without it, 401 with it.
    std::ofstream(passwordFile) << "correct horse\n";
    const std::vector<std::string> add{"user",
                                       "add",
                                       "--data-dir",
                                       data,
                                       "--email",
                                       "Ana@Fairo.test",
                                       "--name",
                                       "Ana",
                                       "--password-file",
                                       passwordFile.string()};
    EXPECT_EQ(RunServerBinary(add), 0);
    EXPECT_NE(RunServerBinary(add), 0);  // the address is taken
    auto organiser = add;
    // Index 5 is the value after --email, counting from `user` at 0; the name and the password
    // file stay the same.
    organiser[5] = "olga@fairo.test";
    organiser.push_back("--organiser");
    EXPECT_EQ(RunServerBinary(organiser), 0);

    // A start date in the past, so that no sign-in is refused because the event has yet to begin.
    ServerProcess server = Start({"--insecure-http", "--event-start", "2020-01-01"});
    TestClient client(server.Port());
    EXPECT_EQ(Login(client, "ana@fairo.test", "correct horse").status, 200);
    EXPECT_EQ(Login(client, "ana@fairo.test", "correct horse\n").status, 401);
    // The organiser's account opens the organisers' page, not the app.
    EXPECT_EQ(Login(client, "olga@fairo.test", "correct horse").status, 403);
    const std::string form =
        EncodeForm({{"email", "olga@fairo.test"}, {"password", "correct horse"}});
    // The same address and password succeed here, so the 403 above is about the kind of account
    // and not about the credentials.
    EXPECT_EQ(client.Send("POST", "/organiser/api/sign-in", {}, form).status, 200);
    EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST_F(CommandLineTest, AcknowledgedWritesSurviveAKill) {
    ServerProcess server = Start({"--seed-demo", "--insecure-http"});
    TestClient client(server.Port());
    const Reply login = Login(client, "demo@fairo.test", "fairo-demo");
    ASSERT_EQ(login.status, 200);
    const std::string token = login.body["bearer_token"];
    const std::string id = std::to_string(login.body["data"]["id"].get<int>());
    // The 200 is the acknowledgement the test is about: once it is given, the score has to outlive
    // the process.
    ASSERT_EQ(client
                  .Post("/admin/api/leaderboard",
                        {{"user_id", id}, {"games", "3"}, {"scores", "640"}}, token)
                  .status,
              200);
    // SIGKILL cannot be caught, so no shutdown code gets to write anything out; the exit status
    // says nothing here and is not checked.
    server.Stop(SIGKILL);

    // The file is opened directly, without a server start in between that could repair or rewrite
    // the data.
    SqliteDatabase db(data / "fairo.db");
    const auto rows = db.Query("SELECT value FROM scores WHERE game = 3");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(AsInt(rows[0][0]), 640);
}

TEST_F(CommandLineTest, TheDataCanLiveInPostgresql) {
    const std::string database = TestPostgres().CreateDatabase();
    const auto passwordFile = dir / "password";
    std::ofstream(passwordFile) << "correct horse\n";
    // The account must go to the same database the server is given below; adding it without
    // --database would leave the server unable to sign it in.
    ASSERT_EQ(RunServerBinary({"user", "add", "--data-dir", data, "--database", database, "--email",
                               "ana@fairo.test", "--name", "Ana", "--password-file",
                               passwordFile.string()}),
              0);
    ServerProcess server =
        Start({"--database", database, "--insecure-http", "--event-start", "2020-01-01"});
    TestClient client(server.Port());
    const Reply login = Login(client, "ana@fairo.test", "correct horse");
    ASSERT_EQ(login.status, 200);
    const std::string id = std::to_string(login.body["data"]["id"].get<int>());
    ASSERT_EQ(
        client
            .Post("/admin/api/leaderboard", {{"user_id", id}, {"games", "3"}, {"scores", "640"}},
                  login.body["bearer_token"])
            .status,
        200);
    server.Stop(SIGKILL);

    PostgresDatabase db(database);
    const auto rows = db.Query("SELECT value FROM scores WHERE game = 3");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(AsInt(rows[0][0]), 640);
    // --data-dir is still given, so this shows that the scores went to PostgreSQL instead of to
    // both places.
    EXPECT_FALSE(std::filesystem::exists(data / "fairo.db"));
}

TEST_F(CommandLineTest, RefusesBadSettings) {
    // Each list holds one reason to refuse: plain HTTP listening on all interfaces, a day February
    // does not have, a weight or a ceiling out of range, a certificate without a key option, and a
    // database of an unsupported kind.
    for (const std::vector<std::string>& args : {
             std::vector<std::string>{"--data-dir", data, "--insecure-http", "--listen", "0.0.0.0"},
             std::vector<std::string>{"--data-dir", data, "--event-start", "2027-02-30"},
             std::vector<std::string>{"--data-dir", data, "--reward-weights", "21=1"},
             std::vector<std::string>{"--data-dir", data, "--score-ceiling", "357913942"},
             std::vector<std::string>{"--data-dir", data, "--cert", "only-a-cert.pem"},
             std::vector<std::string>{"--data-dir", data, "--database", "mysql://localhost/x"},
         }) {
        // The first two arguments are the data directory in every list, so args[2] is the option
        // that tells the cases apart.
        EXPECT_NE(RunServerBinary(args), 0) << args[2];
    }
}

}  // namespace
}  // namespace fairo::server::test
