// Takes over an HTTP connection whose request asks for the rooms and serves it as a WebSocket:
// the upgrade, pings, the reading and writing of frames, and the close. Includes Beast: keep it
// to the listener and the connection's own source.
#pragma once

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <cstdint>

#include "http/ConnectionCount.h"
#include "rooms/RoomService.h"

namespace fairo::server {

using UpgradeRequest = boost::beast::http::request<boost::beast::http::string_body>;

// The request must be a WebSocket upgrade already signed in as `account`. The connection keeps
// its `place` among the listener's open connections until it ends.
void ServeRoomConnection(RoomService& rooms, boost::beast::tcp_stream stream,
                         UpgradeRequest request, std::int64_t account, ConnectionPlace place);
void ServeRoomConnection(RoomService& rooms,
                         boost::beast::ssl_stream<boost::beast::tcp_stream> stream,
                         UpgradeRequest request, std::int64_t account, ConnectionPlace place);

}  // namespace fairo::server
