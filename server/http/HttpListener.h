// The network side of the server: accepts connections on one address, reads requests with
// bounded headers and bodies under a deadline for each whole request, closes keep-alive
// connections that idle, and hands each request to the handler; a WebSocket upgrade of the
// rooms' or the chat's path is signed in and handed to that service instead. Asynchronous on a few
// threads, so slow or idle clients cost a socket each, not a thread. TLS when certificate files are
// given. A connection costs a socket and a timer until its first bytes arrive; only then is its
// TLS state made.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Log.h"
#include "http/HttpRequest.h"
#include "http/HttpResponse.h"
#include "security/DevelopmentCertificate.h"

namespace fairo::server {

class ChatService;
class RoomService;

struct ListenerSettings {
    std::string address = "127.0.0.1";
    std::uint16_t port = 0;               // 0: any free port
    std::optional<CertificateFiles> tls;  // none: plain HTTP
    int threads = 2;
    std::chrono::milliseconds requestDeadline{std::chrono::seconds(30)};
    std::chrono::milliseconds idleTimeout{std::chrono::seconds(30)};
    // A new TLS connection must send its first bytes and finish its handshake within it.
    std::chrono::milliseconds handshakeDeadline{std::chrono::seconds(10)};
    // Open connections at most, in all and from one client address (a venue's phones may share
    // one); a connection past either is closed as soon as it is accepted.
    std::size_t maxConnections = 10'000;
    std::size_t maxConnectionsPerAddress = 4'000;
    // Proxies whose X-Forwarded-For names the client and X-Forwarded-Proto the scheme it used;
    // nobody else's are believed.
    std::vector<std::string> trustedProxies;
    LogSink log = StandardErrorLog();
    // Requests it admits, judged on their header alone, may send a body up to uploadLimit in
    // uploadDeadline (an organiser's video); every other body is held to the usual small limit.
    std::function<bool(const HttpRequest& header)> admitsUpload;
    std::size_t uploadLimit = 0;
    std::chrono::milliseconds uploadDeadline{std::chrono::minutes(10)};
    // Serves WebSocket upgrades of kRoomsPath when set; it must outlive the listener.
    RoomService* rooms = nullptr;
    // Serves WebSocket upgrades of kChatPath when set; it must outlive the listener.
    ChatService* chat = nullptr;
};

inline constexpr const char* kRoomsPath = "/rooms";
inline constexpr const char* kChatPath = "/chat";

class HttpListener {
  public:
    // Takes the request whole, its body included, so that a large one is never copied.
    using Handler = std::function<void(HttpRequest, Responder)>;

    // Binds and starts serving; throws when the address cannot be bound.
    HttpListener(ListenerSettings settings, Handler handler);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    std::uint16_t Port() const;
    // Stops accepting, drops the open connections and ends the threads.
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fairo::server
