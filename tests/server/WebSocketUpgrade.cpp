/*
 * Opens a WebSocket over TLS in three layers: TCP connect, TLS handshake, then the HTTP upgrade.
 * The caller builds its socket on the context that trusts a single certificate file, then passes
 * it in to be connected. Connect and TLS failures throw; a refused upgrade is returned as its
 * status.
 */
#include "WebSocketUpgrade.h"

#include <openssl/ssl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace fairo::server::test {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = net::ssl;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

// Serves as SNI name, verified name and Host header, although the connection goes to 127.0.0.1.
constexpr auto kHost = "localhost";

}  // namespace

ssl::context TrustOnly(const std::filesystem::path& trust) {
    ssl::context tls(ssl::context::tls_client);
    tls.load_verify_file(trust.string());
    tls.set_verify_mode(ssl::verify_peer);
    return tls;
}

int Upgrade(TlsWebSocket& socket, std::uint16_t port, const std::string& path,
            const std::string& authorization) {
    auto& lowest = beast::get_lowest_layer(socket);
    lowest.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    // Must precede the TLS handshake, whose first message carries the name.
    SSL_set_tlsext_host_name(socket.next_layer().native_handle(), kHost);
    socket.next_layer().set_verify_callback(ssl::host_name_verification(kHost));
    socket.next_layer().handshake(ssl::stream_base::client);
    // Captured by value because the socket keeps the decorator after this call returns.
    socket.set_option(websocket::stream_base::decorator([authorization](auto& request) {
        if (!authorization.empty()) {
            request.set(http::field::authorization, authorization);
        }
    }));
    websocket::response_type response;
    beast::error_code error;
    socket.handshake(response, kHost, path, error);
    return error ? response.result_int() : 101;
}

}  // namespace fairo::server::test
