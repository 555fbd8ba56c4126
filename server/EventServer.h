// A running event server: the API, the realtime rooms and the chat behind one HTTPS (or
// loopback HTTP) listener. Start one in
// a test with a temporary data directory and port 0, then talk to Port() on 127.0.0.1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "EventService.h"
#include "ServerConfig.h"
#include "chat/ChatService.h"
#include "http/HttpListener.h"
#include "redis/InstanceBus.h"
#include "rooms/RoomService.h"

namespace fairo::server {

class EventServer {
  public:
    // Listens once constructed; throws std::runtime_error for settings it refuses (plain HTTP
    // off loopback) or an address it cannot bind.
    explicit EventServer(ServerConfig config);
    ~EventServer();
    EventServer(const EventServer&) = delete;
    EventServer& operator=(const EventServer&) = delete;

    std::uint16_t Port() const { return listener_->Port(); }
    // The certificate clients should trust; none when serving plain HTTP.
    std::optional<std::filesystem::path> CertificateFile() const;
    // Stops listening, then finishes and commits the work in flight.
    void Stop();

  private:
    ServerConfig config_;
    EventService service_;
    // None when the instance runs alone.
    std::unique_ptr<InstanceBus> bus_;
    RoomService rooms_;
    ChatService chat_;
    std::unique_ptr<HttpListener> listener_;
};

}  // namespace fairo::server
