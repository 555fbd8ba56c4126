// The network side of the server: accepts connections on one address, reads requests with
// bounded headers and bodies under a deadline for each whole request, closes keep-alive
// connections that idle, and hands each request to the handler; a WebSocket upgrade of the
// rooms' path is signed in and handed to the rooms instead. Asynchronous on a few threads,
// so slow or idle clients cost a socket each, not a thread. TLS when certificate files are given.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Log.h"
#include "http/HttpRequest.h"
#include "http/HttpResponse.h"
#include "security/DevelopmentCertificate.h"

namespace fairo::server {

class RoomService;

struct ListenerSettings {
    std::string address = "127.0.0.1";
    std::uint16_t port = 0;               // 0: any free port
    std::optional<CertificateFiles> tls;  // none: plain HTTP
    int threads = 2;
    std::chrono::milliseconds requestDeadline{std::chrono::seconds(30)};
    std::chrono::milliseconds idleTimeout{std::chrono::seconds(30)};
    LogSink log = StandardErrorLog();
    // Serves WebSocket upgrades of kRoomsPath when set; it must outlive the listener.
    RoomService* rooms = nullptr;
};

inline constexpr const char* kRoomsPath = "/rooms";

class HttpListener {
  public:
    using Handler = std::function<void(const HttpRequest&, Responder)>;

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
