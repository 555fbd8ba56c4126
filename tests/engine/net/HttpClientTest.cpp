/*
 * Exercises HttpClient over real loopback sockets: what a request carries, how failures are
 * worded, and what happens when a limit runs out or the sender goes away. Send returns at once and
 * its completion runs while the runtime is being stepped, so the tests pump frames until a result
 * or a server-side event shows up. Helper servers supply the conditions, from canned or held
 * replies to trickling and endless ones, a TLS server and a port that does not answer. Failures
 * carry two texts, a plain error for the screen and a detail with the cause.
 */
#include "engine/net/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/Runtime.h"
#include "support/CannedServer.h"
#include "support/MisbehavingServer.h"
#include "support/Pump.h"
#include "support/ServeOnLoopback.h"
#include "support/TempDir.h"

namespace {

using fairo::testing::CannedServer;
using fairo::testing::MisbehavingServer;
using std::chrono_literals::operator""ms;
using ::testing::HasSubstr;
using ::testing::Not;

// The same words whichever time limit runs out; the detail tells the cases apart.
constexpr const char* kNoAnswer = "The server did not answer. Try again.";
constexpr const char* kTooLarge = "The server's reply was too large";
using fairo::testing::PumpUntil;
using fairo::testing::Settle;
using fairo::testing::TempDir;

// Members are destroyed in reverse order, so the server goes first, then the runtime, and the
// folder the runtime uses goes last. Each test gets its own server, so its list of requests starts
// out empty.
class HttpClientTest : public ::testing::Test {
  protected:
    // Turns the asynchronous Send into a plain call by stepping the runtime until the completion
    // has stored a response. Failures arrive through the same completion as answers. The result is
    // empty if the pump gives up, which is why callers assert on it before reading it.
    std::optional<engine::HttpResponse> Exchange(engine::HttpRequest request) {
        std::optional<engine::HttpResponse> got;
        http.Send(owner, std::move(request), [&](engine::HttpResponse r) { got = std::move(r); });
        EXPECT_TRUE(PumpUntil(runtime, [&] { return got.has_value(); }));
        return got;
    }

    TempDir dir;
    engine::Runtime runtime{{.dataDir = dir.Path(), .echoLog = false}};
    engine::HttpClient& http = runtime.GetService<engine::HttpClient>();
    engine::SceneObject& owner = runtime.CurrentScene().CreateObject("Owner");
    CannedServer server;
};

TEST_F(HttpClientTest, FormQueryAndHeadersArriveAsGiven) {
    server.Reply("api/echo", 200, R"({"code": 200})");
    // Holds the characters that form and query encoding give a meaning to, such as & = + and %,
    // plus a space and a non-ASCII letter. Any of them left unescaped would split or change the
    // value.
    const std::string tricky = "a&b=c+d e%f/?#ü";
    auto post = Exchange({.method = "POST",
                          .url = server.BaseUrl() + "api/echo",
                          .headers = {{"Authorization", "Bearer x"}},
                          .form = {{"otp", tricky}, {"n", "1"}}});
    ASSERT_TRUE(post);
    EXPECT_FALSE(post->TransportFailed());
    EXPECT_EQ(post->status, 200);
    EXPECT_EQ(post->body, R"({"code": 200})");
    auto received = server.Last();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(received.authorization, "Bearer x");
    EXPECT_EQ(received.params.find("otp")->second, tricky);
    EXPECT_EQ(received.params.find("n")->second, "1");

    ASSERT_TRUE(Exchange({.url = server.BaseUrl() + "api/echo", .query = {{"password", tricky}}}));
    received = server.Last();
    EXPECT_EQ(received.method, "GET");
    EXPECT_EQ(received.path, "/admin/api/echo");
    // The header given with the first request does not carry over to the second, though both use
    // the same client.
    EXPECT_FALSE(received.hasAuthorization);
    EXPECT_EQ(received.params.find("password")->second, tricky);
}

TEST_F(HttpClientTest, ImagesDownloadAsBytesWithoutHeaders) {
    // The length is spelled out because the data contains zero bytes; without it the string would
    // end at the first one, after 8 of the 16 bytes.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    server.Reply("thumbs/1.png", 200, png);
    std::optional<engine::HttpResponse> got;
    http.DownloadImage(owner, server.BaseUrl() + "thumbs/1.png",
                       [&](engine::HttpResponse r) { got = std::move(r); });
    ASSERT_TRUE(PumpUntil(runtime, [&] { return got.has_value(); }));
    EXPECT_FALSE(got->TransportFailed());
    EXPECT_EQ(got->body, png);
    EXPECT_FALSE(server.Last().hasAuthorization);
}

TEST_F(HttpClientTest, ErrorStatusIsATransportFailureThatKeepsTheBody) {
    server.Reply("api/fail", 500, R"({"data": "broken"})");
    auto got = Exchange({.url = server.BaseUrl() + "api/fail"});
    ASSERT_TRUE(got);
    // TransportFailed covers error statuses as well as broken connections, so callers tell them
    // apart by the status: 500 here, 0 when no reply came.
    EXPECT_TRUE(got->TransportFailed());
    EXPECT_FALSE(got->error->empty());
    EXPECT_EQ(got->status, 500);
    EXPECT_EQ(got->body, R"({"data": "broken"})");
}

TEST_F(HttpClientTest, NetworkFailureHasAnErrorText) {
    std::string closed;
    {
        // Lives just long enough to be given a port. Once it is gone nothing listens there, so the
        // connection fails.
        CannedServer gone;
        closed = gone.BaseUrl();
    }
    auto got = Exchange({.url = closed + "api/x"});
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->TransportFailed());
    EXPECT_FALSE(got->error->empty());
    EXPECT_EQ(got->status, 0);
}

TEST_F(HttpClientTest, PlainHttpOnlyForLoopback) {
    // A numeric host and a named one outside loopback, another scheme on loopback, and text that
    // is no address at all. Each fails through the normal completion, so a caller needs no second
    // error path.
    for (const char* url : {"http://192.0.2.1/admin/api/login", "http://example.invalid/",
                            "ftp://127.0.0.1/", "not an address"}) {
        auto got = Exchange({.url = url});
        ASSERT_TRUE(got) << url;
        EXPECT_TRUE(got->TransportFailed()) << url;
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, CompletionIsDroppedWhenTheOwnerIsGone) {
    server.Reply("api/slow", 200, "{}");
    // Keeps the reply back until Release, so the owner can be destroyed while the request is under
    // way.
    server.Hold();
    engine::SceneObject& screen = runtime.CurrentScene().CreateObject("Screen");
    bool ran = false;
    http.Send(screen, {.url = server.BaseUrl() + "api/slow"},
              [&](engine::HttpResponse) { ran = true; });
    // Without this wait the owner might be gone before the request had reached the server, and the
    // test would cover a different case.
    ASSERT_TRUE(PumpUntil(runtime, [&] { return server.Requests().size() == 1; }));
    runtime.Destroy(screen);
    runtime.Step(1.0f / 60.0f);
    server.Release();
    // Gives a late completion the chance to run before the flag is checked.
    ASSERT_TRUE(Settle(runtime));
    EXPECT_FALSE(ran);
}

TEST(HttpClientShutdown, RuntimeEndsWhileARequestIsInFlight) {
    TempDir dir;
    CannedServer server;
    server.Hold();
    {
        // The reply is released after this block, so the runtime's destructor has to finish
        // without it. The completion fails the test if it runs at all.
        engine::Runtime runtime({.dataDir = dir.Path(), .echoLog = false});
        auto& owner = runtime.CurrentScene().CreateObject("Owner");
        runtime.GetService<engine::HttpClient>().Send(owner, {.url = server.BaseUrl() + "x"},
                                                      [](engine::HttpResponse) { FAIL(); });
        ASSERT_TRUE(PumpUntil(runtime, [&] { return server.Requests().size() == 1; }));
    }
    server.Release();
}

// A server with a self-signed certificate for 127.0.0.1, as the reference server runs.
class TlsServer {
  public:
    // Needs the openssl command on the machine. The key is written without a passphrase so that
    // the server can load it unattended, and the address goes into subjectAltName, which is what
    // clients match the host against.
    explicit TlsServer(const std::filesystem::path& dir)
        : cert_(dir / "cert.pem"), key_(dir / "key.pem") {
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
            "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
            key_.string() + " -out " + cert_.string() + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        server_ = std::make_unique<httplib::SSLServer>(cert_.c_str(), key_.c_str());
        port_ = fairo::testing::ServeOnLoopback(
            *server_, thread_, [](const httplib::Request&, httplib::Response& r) {
                // Closing after each reply makes every request do its own handshake, and leaves no
                // idle connection to hold up the shutdown.
                r.set_header("Connection", "close");
                r.set_content(R"({"code": 200})", "application/json");
            });
    }
    ~TlsServer() {
        // Stopping ends the listening loop in the thread; joining first would wait for a loop that
        // nobody ends. The join must come before the members go, as destroying a joinable
        // std::thread terminates the program.
        server_->stop();
        thread_.join();
    }
    // The scheme, host and colon take 18 characters; the certificate test cuts there to put
    // another host before the same port and path.
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/admin/"; }
    // A self-signed certificate is its own issuer, so the same file serves as the CA file.
    const std::filesystem::path& CaFile() const { return cert_; }

  private:
    std::filesystem::path cert_, key_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(HttpClientTest, HttpsVerifiesTheCertificateAgainstTheNamedCaFile) {
    TempDir certs;
    TlsServer tls(certs.Path());
    // No CA file has been named yet, so the self-signed certificate has no issuer the client
    // accepts.
    auto untrusted = Exchange({.url = tls.Url()});
    ASSERT_TRUE(untrusted);
    // Plain words for the screen; libcurl's own for the log.
    EXPECT_EQ(untrusted->error, "The server's certificate could not be verified");
    EXPECT_THAT(untrusted->detail, HasSubstr("certificate"));

    http.SetCaFile(tls.CaFile());
    auto trusted = Exchange({.url = tls.Url()});
    ASSERT_TRUE(trusted);
    EXPECT_FALSE(trusted->TransportFailed()) << trusted->error.value_or("");
    EXPECT_EQ(trusted->body, R"({"code": 200})");

    // The certificate names 127.0.0.1, not localhost: the host name is checked too.
    auto wrongName = Exchange({.url = "https://localhost:" + tls.Url().substr(18)});
    ASSERT_TRUE(wrongName);
    EXPECT_EQ(wrongName->error, "The server's certificate could not be verified");
    EXPECT_FALSE(wrongName->detail.empty());
}

// A port whose connections the kernel completes but no one ever reads: a TLS handshake with it
// never ends.
class UnreadPort {
  public:
    // The port is left at 0, which makes the kernel choose a free one; getsockname then reads back
    // which. After listen the kernel completes TCP connections by itself, up to the backlog,
    // although accept is not called. A client therefore connects, sends the start of its handshake
    // and gets no answer.
    UnreadPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(::listen(socket_, 8), 0);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    // A copy would close the same descriptor a second time.
    UnreadPort(const UnreadPort&) = delete;
    UnreadPort& operator=(const UnreadPort&) = delete;
    ~UnreadPort() { ::close(socket_); }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/admin/"; }

  private:
    int socket_;
    int port_ = 0;
};

// Each case shortens the limit it tries and leaves the others far away.
TEST_F(HttpClientTest, ARequestThatOutlastsALimitFailsAsTheServerNotAnswering) {
    // Far beyond the 300 ms under test, so an expected detail can come from the shortened limit
    // alone.
    constexpr auto kFar = std::chrono::milliseconds(20'000);
    server.Hold();
    UnreadPort unread;
    // At a byte every 20 ms the 200 bytes take about 4 seconds: too steady for the idle limit, too
    // long for a total of 300 ms.
    MisbehavingServer trickle(MisbehavingServer::Trickle{.bytes = 200, .interval = 20ms});
    struct Case {
        const char* what;
        std::string url;
        engine::HttpLimits limits;
        const char* detail;
    };
    const Case cases[] = {
        {"accepts and never answers",
         server.BaseUrl() + "api/login",
         {.connect = kFar, .idle = 300ms, .total = kFar},
         "No byte arrived for 300 ms"},
        {"never finishes the handshake",
         unread.Url(),
         {.connect = 300ms, .idle = kFar, .total = kFar},
         "timeout"},
        {"trickles for longer than the whole exchange may take",
         trickle.BaseUrl(),
         {.connect = kFar, .idle = kFar, .total = 300ms},
         "timed out after"},
    };
    for (const Case& c : cases) {
        // Replaces the limits of the case before. They apply to the request below because a
        // request that names no kind counts as Json.
        http.SetLimits(engine::HttpKind::Json, c.limits);
        auto got = Exchange({.url = c.url});
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(got->error, kNoAnswer) << c.what;
        // Shows which limit ended the exchange. An unfinished TLS handshake counts against the
        // connect limit, even though the TCP connection itself was made.
        EXPECT_THAT(got->detail, HasSubstr(c.detail)) << c.what;
    }
    // A timeout is not a retry: the silent server saw its one request.
    EXPECT_EQ(server.Requests().size(), 1u);
}

// A stream has no limit on the whole exchange, only on silence, and every byte that arrives
// starts the silence anew: a reply that keeps trickling lasts as long as it needs.
TEST_F(HttpClientTest, WithoutATotalLimitATricklingReplyEndsWhole) {
    // 60 bytes at 25 ms apart take about 1500 ms, longer than the 1000 ms idle limit. The reply
    // comes through whole only if that limit restarts with the bytes instead of covering the full
    // exchange.
    MisbehavingServer trickle(MisbehavingServer::Trickle{.bytes = 60, .interval = 25ms});
    http.SetLimits(engine::HttpKind::Json, {.idle = 1000ms, .total = std::nullopt});
    auto got = Exchange({.url = trickle.BaseUrl()});
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->TransportFailed()) << got->error.value_or("") << got->detail;
    EXPECT_EQ(got->body, std::string(60, '0'));
}

TEST_F(HttpClientTest, AReplyOverItsKindsSizeLimitFailsUnread) {
    // 100 KiB lies between the two limits set below, 64 KiB for Json and 1 MiB for pictures, so
    // the same reply fails as one kind and fits as the other.
    const std::string picture(100 * 1024, 'p');
    server.Reply("thumbs/big.png", 200, picture);
    MisbehavingServer endless(MisbehavingServer::Endless{});
    http.SetLimits(engine::HttpKind::Json, {.maxReply = 64 * 1024});
    http.SetLimits(engine::HttpKind::Picture, {.maxReply = 1024 * 1024});
    struct Case {
        const char* what;
        std::string url;
        engine::HttpKind kind;
        bool fits;
    };
    // The endless body has no final size to check, so it has to be stopped by counting what
    // arrives; the announced length covers the other way a reply can be too large.
    const Case cases[] = {
        {"a long reply, its length announced", server.BaseUrl() + "thumbs/big.png",
         engine::HttpKind::Json, false},
        {"the same reply as a picture", server.BaseUrl() + "thumbs/big.png",
         engine::HttpKind::Picture, true},
        {"a body that never ends", endless.BaseUrl(), engine::HttpKind::Json, false},
        {"a body that never ends, as a picture", endless.BaseUrl(), engine::HttpKind::Picture,
         false},
    };
    for (const Case& c : cases) {
        auto got = Exchange({.url = c.url, .kind = c.kind});
        ASSERT_TRUE(got) << c.what;
        if (c.fits) {
            EXPECT_FALSE(got->TransportFailed()) << c.what;
            EXPECT_EQ(got->body, picture) << c.what;
            continue;
        }
        EXPECT_EQ(got->error, kTooLarge) << c.what;
        EXPECT_THAT(got->detail, HasSubstr("More than")) << c.what;
        // Whatever had arrived before the limit is dropped, so a cut-off reply cannot be taken for
        // a whole one.
        EXPECT_TRUE(got->body.empty()) << c.what;
    }
}

TEST_F(HttpClientTest, ARedirectIsNotFollowedAndItsQueryStaysOutOfTheDetail) {
    // The target repeats the query with its password, as a server may do, so the detail would
    // expose it if it quoted the address in full.
    MisbehavingServer redirect(MisbehavingServer::Redirect{
        .to = server.BaseUrl() + "api/verify_otp?otp_code=1234&password=secret"});
    // A working answer waits at the target: following the redirect would return 200 and leave a
    // request in this server's list.
    server.Reply("api/verify_otp", 200, R"({"code": 200})");
    auto got = Exchange({.url = redirect.BaseUrl() + "api/verify_otp",
                         .query = {{"otp_code", "1234"}, {"password", "secret"}}});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, "The server answered from somewhere else");
    EXPECT_EQ(got->status, 302);
    // Scheme and host are kept to show where the redirect points; port, path and query are left
    // out.
    EXPECT_EQ(got->detail, "HTTP 302 to http://127.0.0.1");
    EXPECT_THAT(got->detail, Not(HasSubstr("secret")));
    EXPECT_TRUE(server.Requests().empty());
}

// What a screen's busy indicator reads: requests sent by objects that still live, until their
// completion runs.
TEST_F(HttpClientTest, AwaitedCountsRequestsWhoseOwnerStillWaits) {
    server.Reply("api/slow", 200, "{}");
    server.Hold();
    engine::SceneObject& screen = runtime.CurrentScene().CreateObject("Screen");
    int completions = 0;
    for (engine::SceneObject* sender : {&owner, &screen})
        http.Send(*sender, {.url = server.BaseUrl() + "api/slow"},
                  [&](engine::HttpResponse) { ++completions; });
    // Both count as soon as they are sent, before a frame has run.
    EXPECT_EQ(http.Awaited(), 2u);
    runtime.Destroy(screen);
    runtime.Step(1.0f / 60.0f);
    // Destroying the owner takes its request off the count, although the server still holds the
    // reply.
    EXPECT_EQ(http.Awaited(), 1u);
    // The destroyed screen's request still reaches the server. Waiting for both means that both
    // replies are held when Release comes.
    ASSERT_TRUE(PumpUntil(runtime, [&] { return server.Requests().size() == 2; }));
    server.Release();
    // Two replies are released but one completion runs, the one whose owner still lives; after it
    // nothing is awaited.
    ASSERT_TRUE(PumpUntil(runtime, [&] { return completions == 1; }));
    EXPECT_EQ(http.Awaited(), 0u);
}

}  // namespace
