// Takes over an HTTP connection whose request asks for the chat and serves it as a WebSocket:
// the upgrade, pings, reading requests, writing what the service delivers, and the close.
// Includes Beast: keep it to the listener and the connection's own source.
#pragma once

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include "chat/ChatService.h"
#include "rooms/RoomConnection.h"

namespace fairo::server {

// The request must be a WebSocket upgrade already signed in as `identity`. The connection keeps
// its `place` among the listener's open connections until it ends.
void ServeChatConnection(ChatService& chat, boost::beast::tcp_stream stream, UpgradeRequest request,
                         ChatIdentity identity, ConnectionPlace place);
void ServeChatConnection(ChatService& chat,
                         boost::beast::ssl_stream<boost::beast::tcp_stream> stream,
                         UpgradeRequest request, ChatIdentity identity, ConnectionPlace place);

}  // namespace fairo::server
