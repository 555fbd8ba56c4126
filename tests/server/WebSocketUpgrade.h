// The client side of a WebSocket upgrade over TLS for the server tests: trusts only the
// server's certificate, checks its host name and signs in with an Authorization header.
#pragma once

#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace fairo::server::test {

using TlsWebSocket =
    boost::beast::websocket::stream<boost::beast::ssl_stream<boost::beast::tcp_stream>>;

boost::asio::ssl::context TrustOnly(const std::filesystem::path& trust);

// Connects to 127.0.0.1, verifies the server and upgrades at `path`; answers the upgrade's
// status (101 on success). No header is sent when `authorization` is empty.
int Upgrade(TlsWebSocket& socket, std::uint16_t port, const std::string& path,
            const std::string& authorization);

}  // namespace fairo::server::test
