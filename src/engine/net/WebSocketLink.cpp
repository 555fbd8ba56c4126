/*
 * Implements the WebSocket link once as a template over a plain and a TLS stream, plus the address
 * parsing and certificate loading that come before it. Opening is a chain of asynchronous steps:
 * TCP connect, TLS handshake when secure, then the HTTP upgrade; the first failure ends the chain
 * and goes to the caller's callback. After that, writes pass through a queue that has one write in
 * flight at a time, and the close frame waits for that queue to drain. The queue and its flags
 * have no lock, so they rely on the single thread of the io_context.
 */
#include "engine/net/WebSocketLink.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <type_traits>

#include "engine/net/Url.h"

namespace engine {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

using PlainSocket = websocket::stream<beast::tcp_stream>;
using SecureSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

bool IsAddressLiteral(const std::string& host) {
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

// Every handler keeps the link alive until it has run.
template <class Socket>
class SocketLink final : public WebSocketLink {
  public:
    static constexpr bool kSecure = std::is_same_v<Socket, SecureSocket>;

    // The trailing arguments go straight to the stream's constructor: the io_context for a plain
    // socket, the io_context and the TLS context for a secure one.
    template <class... Args>
    SocketLink(WebSocketAddress address, Headers headers, std::size_t largestMessage, Args&... args)
        : address_(std::move(address)),
          headers_(std::move(headers)),
          largestMessage_(largestMessage),
          ws_(args...) {}

    void Open(const tcp::resolver::results_type& endpoints, Opened done) override {
        auto& tcp = beast::get_lowest_layer(ws_);
        // Set once and not renewed before Upgrade, so the TCP connect and the TLS handshake share
        // these 10 seconds.
        tcp.expires_after(10s);
        tcp.async_connect(endpoints,
                          [self = Self(), done](beast::error_code ec, const tcp::endpoint&) {
                              if (ec)
                                  return done(ec, 0);
                              self->Secure(done);
                          });
    }

    // Only one read may be pending at a time, since they share buffer_. The text is copied out and
    // the buffer emptied before `done` runs, so the handler can start the next read at once.
    void Read(std::function<void(beast::error_code, std::string)> done) override {
        ws_.async_read(buffer_, [self = Self(), done](beast::error_code ec, std::size_t) {
            std::string text = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            done(ec, std::move(text));
        });
    }

    void Write(std::string text) override {
        outbox_.push_back(std::move(text));
        if (!writing_)
            WriteNext();
    }

    void Close() override {
        closing_ = true;
        if (!writing_)
            SendClose();
    }

    void Cut() override {
        // Errors are dropped because the socket may already be closed or never have connected.
        // Closing it makes pending operations finish with an error.
        beast::error_code ignored;
        auto& socket = beast::get_lowest_layer(ws_).socket();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    std::uint16_t CloseCode() const override { return ws_.reason().code; }

  private:
    std::shared_ptr<SocketLink> Self() {
        return std::static_pointer_cast<SocketLink>(shared_from_this());
    }

    void Secure(Opened done) {
        // Resolved at compile time, because the plain stream has no TLS layer and the first branch
        // would not compile for it.
        if constexpr (kSecure) {
            auto& tls = ws_.next_layer();
            // Server name indication is for names only, never address literals.
            if (!IsAddressLiteral(address_.host))
                SSL_set_tlsext_host_name(tls.native_handle(), address_.host.c_str());
            tls.set_verify_mode(ssl::verify_peer);
            tls.set_verify_callback(ssl::host_name_verification(address_.host));
            tls.async_handshake(ssl::stream_base::client,
                                [self = Self(), done](beast::error_code ec) {
                                    if (ec)
                                        return done(ec, 0);
                                    self->Upgrade(done);
                                });
        } else {
            Upgrade(done);
        }
    }

    void Upgrade(Opened done) {
        // The WebSocket stream has its own timeouts, set next; the deadline left over from
        // connecting would otherwise cut the working link.
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout{
            .handshake_timeout = 10s, .idle_timeout = 10s, .keep_alive_pings = true});
        // `set` replaces a field of the same name, so of two headers with equal names the last one
        // wins.
        ws_.set_option(
            websocket::stream_base::decorator([headers = headers_](websocket::request_type& r) {
                for (const auto& [name, value] : headers) r.set(name, value);
            }));
        // A longer incoming message fails the read instead of growing the buffer further.
        ws_.read_message_max(largestMessage_);
        ws_.text(true);
        // An IPv6 literal needs brackets to keep its colons apart from the port: host "::1" with
        // port "8080" gives "[::1]:8080", while "localhost" gives "localhost:8080".
        const std::string host = address_.host.find(':') == std::string::npos
                                     ? address_.host + ":" + address_.port
                                     : "[" + address_.host + "]:" + address_.port;
        ws_.async_handshake(response_, host, address_.target,
                            [self = Self(), done](beast::error_code ec) {
                                done(ec, self->response_.result_int());
                            });
    }

    // Sends the front of the queue and calls itself again from the completion handler until
    // nothing is left. The stream allows only one asynchronous write at a time, which writing_
    // enforces.
    void WriteNext() {
        if (outbox_.empty()) {
            writing_ = false;
            if (closing_)
                SendClose();
            return;
        }
        writing_ = true;
        ws_.async_write(asio::buffer(outbox_.front()),
                        [self = Self()](beast::error_code ec, std::size_t) {
                            // Removed only now, because the write refers to the string's memory
                            // without copying it. Appending to a deque leaves that string in
                            // place.
                            self->outbox_.pop_front();
                            if (ec) {
                                self->outbox_.clear();
                                self->writing_ = false;
                                // The callback is taken out of the member before it runs, so a
                                // later failure finds it empty.
                                if (auto failed = std::exchange(self->failed, nullptr))
                                    failed(ec);
                                return;
                            }
                            self->WriteNext();
                        });
    }

    void SendClose() {
        if (closeSent_)
            return;
        // Close may be called repeatedly; this flag lets only the first call send a frame.
        closeSent_ = true;
        ws_.async_close(websocket::close_code::normal, [self = Self()](beast::error_code) {});
    }

    WebSocketAddress address_;
    Headers headers_;
    std::size_t largestMessage_;
    Socket ws_;
    beast::flat_buffer buffer_;
    websocket::response_type response_;
    std::deque<std::string> outbox_;
    bool writing_ = false;
    bool closing_ = false;
    bool closeSent_ = false;
};

}  // namespace

std::variant<WebSocketAddress, std::string> ParseWebSocketAddress(const std::string& url,
                                                                  const std::string& service) {
    const std::string scheme = UrlScheme(url);
    const std::string host = UrlHost(url);
    if ((scheme != "wss" && scheme != "ws") || host.empty())
        return "Unsupported " + service + " address";
    if (scheme == "ws" && !IsLoopbackHost(host))
        return "Plain ws is refused for " + host;
    // An address without a port gets its scheme's default: "443" for wss, "80" for ws.
    std::string port = UrlPort(url);
    if (port.empty())
        port = scheme == "wss" ? "443" : "80";
    return WebSocketAddress{scheme == "wss", host, port, UrlPathAndQuery(url)};
}

bool TrustCertificates(ssl::context& tls, const std::filesystem::path& caFile) {
    tls.set_verify_mode(ssl::verify_peer);
    boost::system::error_code ec;
    if (caFile.empty())
        tls.set_default_verify_paths(ec);
    else
        tls.load_verify_file(caFile.string(), ec);
    return !ec;
}

// `tls` is dereferenced only for a secure address, so it may be null for a plain one. The link
// must be owned by a shared_ptr, because its handlers obtain their own reference through
// shared_from_this.
std::shared_ptr<WebSocketLink> WebSocketLink::Make(asio::io_context& io, ssl::context* tls,
                                                   WebSocketAddress address, Headers headers,
                                                   std::size_t largestMessage) {
    if (address.secure)
        return std::make_shared<SocketLink<SecureSocket>>(std::move(address), std::move(headers),
                                                          largestMessage, io, *tls);
    return std::make_shared<SocketLink<PlainSocket>>(std::move(address), std::move(headers),
                                                     largestMessage, io);
}

bool WebSocketLink::UpgradeDeclined(boost::system::error_code ec) {
    return ec == websocket::error::upgrade_declined;
}

}  // namespace engine
