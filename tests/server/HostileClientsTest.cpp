// Clients that send too much, too slowly or nothing at all: each is refused or dropped, and the
// server goes on answering everyone else.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "RawConnection.h"
#include "ServerFixture.h"

namespace fairo::server::test {
namespace {

// Sends a running server requests that are too large, malformed, unfinished or missing altogether,
// mostly as raw bytes, and checks that each ends in the right status or a closed connection.
// Healthy is the control: it signs in to nothing, so 401 is the sign that the server still
// answers. SetUp starts the server before the test body runs, so a setting changed in the body
// would come too late.
class HostileClientsTest : public ServerFixture {
  protected:
    void SetUp() override { StartServer(); }
    // A well-behaved request that needs no account.
    int Healthy() { return Client().Get("/admin/api/getTopScorers").status; }
};

TEST_F(HostileClientsTest, OversizedAndMalformedRequestsAreRefused) {
    // 70 KiB in both shapes: 71680 bytes with a length announced up front, and 70 chunks of 1024
    // bytes, whose total shows only as they arrive.
    const std::string body(70 * 1024, 'a');
    std::string chunked;
    for (int i = 0; i < 70; ++i) {
        // Chunk sizes are hexadecimal, so 400 announces 1024 bytes.
        chunked += "400\r\n" + std::string(1024, 'b') + "\r\n";
    }
    chunked += "0\r\n\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"body with a length",
         "POST /admin/api/login HTTP/1.1\r\nHost: x\r\nContent-Length: " +
             std::to_string(body.size()) + "\r\n\r\n" + body,
         413},
        {"chunked body",
         "POST /admin/api/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
             chunked,
         413},
        {"4 MiB header line",
         "GET /admin/api/getTopScorers HTTP/1.1\r\nHost: x\r\nX-Long: " +
             std::string(4 * 1024 * 1024, 'c') + "\r\n\r\n",
         431},
        {"many header lines",
         "GET /admin/api/getTopScorers HTTP/1.1\r\n" +
             [] {
                 // Short lines in great number: the 2000 of them come to only 20890 bytes, far
                 // less than the single long line of the case before.
                 std::string lines;
                 for (int i = 0; i < 2000; ++i) {
                     lines += "X-" + std::to_string(i) + ": y\r\n";
                 }
                 return lines;
             }() +
             "\r\n",
         431},
        {"not HTTP", "HELLO THERE\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        RawConnection connection(Port());
        // The result is not checked, as the server may refuse and close before it has taken the
        // whole request; the reply is what counts.
        connection.Send(c.request);
        const std::string reply = connection.ReadToEnd();
        EXPECT_EQ(StatusOf(reply), c.status) << c.what << ": " << reply.substr(0, 200);
        EXPECT_NE(reply.find("\"message\""), std::string::npos) << c.what;
        EXPECT_EQ(Healthy(), 401) << c.what;
    }
}

TEST_F(HostileClientsTest, TricklingClientsAreDroppedWithoutStallingOthers) {
    constexpr int kTricklers = 64;
    std::vector<RawConnection> tricklers;
    for (int i = 0; i < kTricklers; ++i) {
        tricklers.emplace_back(Port());
    }
    // Lacks the blank line that ends the headers. Even when the bytes start over after the 49th,
    // `POST` follows the line end, so the request never completes.
    const std::string request = "POST /admin/api/login HTTP/1.1\r\nHost: localhost\r\n";
    std::atomic<bool> stop = false;
    std::atomic<int> dropped = 0;
    std::thread trickle([&] {
        std::vector<bool> open(kTricklers, true);
        for (std::size_t at = 0; !stop && dropped < kTricklers; ++at) {
            for (int i = 0; i < kTricklers; ++i) {
                // A failed send means the server has closed the connection; `open` keeps it from
                // being counted twice.
                if (open[i] && !tricklers[i].Send(request.substr(at % request.size(), 1))) {
                    open[i] = false;
                    ++dropped;
                }
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));  // a byte a second
        }
    });
    // While all of them hold their connections, others are served.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Healthy(), 401);
    }
    // Every trickler is dropped by the request deadline; none sees a reply.
    for (RawConnection& connection : tricklers) {
        EXPECT_TRUE(connection.WaitUntilClosed());
    }
    // The thread uses this function's locals by reference, so it has to be joined before they go.
    stop = true;
    trickle.join();
    EXPECT_EQ(Healthy(), 401);
}

TEST_F(HostileClientsTest, IdleConnectionsAreClosed) {
    RawConnection idle(Port());
    EXPECT_TRUE(idle.WaitUntilClosed());

    // A keep-alive connection is closed after its last reply once it idles.
    RawConnection kept(Port());
    // Does not ask for the connection to be closed, so ReadToEnd returns only once the server ends
    // it for idling.
    kept.Send("GET /admin/api/getTopScorers HTTP/1.1\r\nHost: x\r\n\r\n");
    const std::string reply = kept.ReadToEnd();
    EXPECT_EQ(StatusOf(reply), 401);
}

TEST_F(HostileClientsTest, UnknownPathsAndMethodsAnswerJson) {
    TestClient client = Client();
    const Reply unknown = client.Get("/admin/api/nothing");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_TRUE(unknown.body["message"].is_string());
    // A known path with the wrong method is 405, while a path that does not exist is 404, even
    // when it only lacks the /admin prefix.
    EXPECT_EQ(client.Get("/admin/api/login").status, 405);
    EXPECT_EQ(client.Get("/admin/api/logout/1/2").status, 404);
    EXPECT_EQ(client.Get("/api/login").status, 404);
}

}  // namespace
}  // namespace fairo::server::test
