// HTTPS with the development certificate, made on first start and trusted by naming its file.
#include <sys/stat.h>

#include "ServerFixture.h"

namespace fairo::server::test {
namespace {

// The account and the config are set before StartServer, so the server comes up with both.
class TlsTest : public ServerFixture {
  protected:
    void SetUp() override {
        AddAccount("ana@fairo.test", "Ana", "pw");
        config.insecureHttp = false;
        StartServer();
    }
};

// Signs in and out under each name, so the verified connection also carries an authorised request.
TEST_F(TlsTest, ClientsVerifyTheDevelopmentCertificateByBothNames) {
    const auto cert = DataDir() / "cert.pem";
    for (const char* host : {"localhost", "127.0.0.1"}) {
        TestClient client(Port(), cert, host);
        const Reply reply =
            client.Post("/admin/api/login", {{"email", "ana@fairo.test"}, {"password", "pw"}});
        EXPECT_EQ(reply.status, 200) << host;
        const std::string token = reply.body.value("bearer_token", "");
        const std::string id = std::to_string(reply.body["data"].value("id", 0));
        EXPECT_EQ(client.Get("/admin/api/logout/" + id, token).status, 200) << host;
    }
    for (const char* file : {"cert.pem", "key.pem"}) {
        struct stat info {};
        ASSERT_EQ(::stat((DataDir() / file).c_str(), &info), 0);
        // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
}

TEST_F(TlsTest, PlainClientsAndOtherNamesAreNotServed) {
    // A client without a certificate speaks plain HTTP. Status 0 says only that no HTTP reply
    // came, not which step failed.
    EXPECT_EQ(TestClient(Port()).Get("/admin/api/getTopScorers").status, 0);
    // A certificate that does not name the host fails verification.
    EXPECT_EQ(TestClient(Port(), DataDir() / "cert.pem", "127.0.0.2")
                  .Get("/admin/api/getTopScorers")
                  .status,
              0);
}

// An unchanged write time shows the restart did not write the file again.
TEST_F(TlsTest, TheCertificateIsKeptAcrossRestarts) {
    const auto cert = DataDir() / "cert.pem";
    const auto before = std::filesystem::last_write_time(cert);
    StopServer();
    StartServer();
    EXPECT_EQ(std::filesystem::last_write_time(cert), before);
    // 401 is the good outcome here: the handshake passed and the server answered, refusing only
    // the missing token.
    EXPECT_EQ(TestClient(Port(), cert).Get("/admin/api/getTopScorers").status, 401);
}

TEST_F(TlsTest, AGivenCertificateIsServedInstead) {
    // The first server's development certificate, given to a second server by file.
    const std::filesystem::path given = DataDir() / "given";
    std::filesystem::create_directory(given);
    // Moved, not copied, so the data directory is left without a certificate. That is what lets
    // the exists() check below show that the second start made no new one.
    std::filesystem::rename(DataDir() / "cert.pem", given / "cert.pem");
    std::filesystem::rename(DataDir() / "key.pem", given / "key.pem");
    StopServer();
    // Set between stop and start, since the running server was started with the earlier config.
    config.certificate = CertificateFiles{given / "cert.pem", given / "key.pem"};
    StartServer();
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "cert.pem"));
    EXPECT_EQ(TestClient(Port(), given / "cert.pem").Get("/admin/api/getTopScorers").status, 401);
}

TEST(InsecureHttpTest, PlainHttpOnlyOnLoopback) {
    const fairo::testing::TempDir dir;
    ServerConfig config;
    config.dataDir = dir.Path();
    config.port = 0;
    config.insecureHttp = true;
    config.listenAddress = "0.0.0.0";
    EXPECT_THROW(EventServer{config}, std::runtime_error);
}

}  // namespace
}  // namespace fairo::server::test
