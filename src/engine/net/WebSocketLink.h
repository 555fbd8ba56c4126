// One WebSocket connection to a service, plain or over TLS, for the engine's realtime clients
// (rooms, chat). Runs on the caller's io_context: every call and every callback belongs to that
// context's thread. Text frames only.
//
// wss always verifies the server's certificate and host name; plain ws is accepted only for
// loopback addresses.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct WebSocketAddress {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;  // path and query
};

// The parts of a service's ws or wss address, or why it may not be used (`service` names it in
// the refusal: "room service").
std::variant<WebSocketAddress, std::string> ParseWebSocketAddress(const std::string& url,
                                                                  const std::string& service);

// Trusts the certificates of this PEM file, or the system's when it is empty; false when they
// cannot be read.
bool TrustCertificates(boost::asio::ssl::context& tls, const std::filesystem::path& caFile);

class WebSocketLink : public std::enable_shared_from_this<WebSocketLink> {
  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // `status` is the HTTP status of a refused upgrade, 0 otherwise.
    using Opened = std::function<void(boost::system::error_code, unsigned status)>;

    // `tls` is used for a secure address and must outlive the link. The headers go with the
    // upgrade request (a bearer token among them: never logged).
    static std::shared_ptr<WebSocketLink> Make(boost::asio::io_context& io,
                                               boost::asio::ssl::context* tls,
                                               WebSocketAddress address, Headers headers,
                                               std::size_t largestMessage);
    // True when the error says the server answered the upgrade with another status.
    static bool UpgradeDeclined(boost::system::error_code ec);

    virtual ~WebSocketLink() = default;
    // Connects, shakes hands and upgrades; pings while idle, so that a silent server is found
    // dead within 10 s.
    virtual void Open(const boost::asio::ip::tcp::resolver::results_type& endpoints,
                      Opened done) = 0;
    virtual void Read(std::function<void(boost::system::error_code, std::string)> done) = 0;
    // Queued behind earlier writes; `failed` runs once if a write fails.
    virtual void Write(std::string text) = 0;
    // Sends the close frame once every queued write is out.
    virtual void Close() = 0;
    // Shuts the socket down without a close frame.
    virtual void Cut() = 0;
    virtual std::uint16_t CloseCode() const = 0;

    std::function<void(boost::system::error_code)> failed;
};

}  // namespace engine
