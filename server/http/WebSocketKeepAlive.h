// The timeouts of a served WebSocket connection, shared by the rooms and the chat. Includes
// Beast: keep it to the connections' own sources.
#pragma once

#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <chrono>

namespace fairo::server {

// The handshake must finish within `pingTimeout`; afterwards pings go out after half of it,
// and no answer within it drops the connection. The HTTP deadline no longer applies.
template <class WebSocket>
void KeepAlive(WebSocket& ws, std::chrono::milliseconds pingTimeout) {
    boost::beast::get_lowest_layer(ws).expires_never();
    boost::beast::websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = pingTimeout;
    timeout.idle_timeout = pingTimeout;
    timeout.keep_alive_pings = true;
    ws.set_option(timeout);
}

}  // namespace fairo::server
