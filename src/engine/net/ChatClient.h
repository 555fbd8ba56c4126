// The runtime's chat client: one WebSocket connection to a chat service, run on its own worker
// thread, which does all the sending. Requests go out in the order given once the connection
// is open; the service's events reach the main thread through the runtime's queue, in the order
// received, only while the object that connected lives.
//
// A dropped connection is not tried again: the caller hears Disconnected and may connect anew
// (subscribing again brings the history back). wss always verifies the server's certificate
// and host name, trusting the system's certificates or the CA file given; plain ws is accepted
// only for loopback addresses.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Service.h"
#include "engine/net/ChatData.h"

namespace engine {

class Runtime;
class SceneObject;

struct ChatConnection {
    std::string url{};    // wss://host:port/path
    std::string token{};  // sent as a bearer token on the upgrade; never logged
    // The application's identity at the service and its version, sent with the upgrade.
    std::string appId{};
    std::string appVersion{};
};

class ChatClient : public Service {
  public:
    using Handler = std::function<void(const ChatEvent&)>;

    explicit ChatClient(Runtime& runtime);
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;
    ~ChatClient() override;

    // Trusts the certificates in this PEM file instead of the system's, for later connections.
    void SetCaFile(std::filesystem::path file) { caFile_ = std::move(file); }

    // Opens a new connection (ending any earlier one at once). `handler` runs on the main
    // thread for every event while `owner` lives, until Disconnect.
    void Connect(SceneObject& owner, ChatConnection connection, Handler handler);
    // Sent once the connection is open; dropped when there is none.
    void Send(ChatRequest request);
    // Sends what is queued, then closes; no event is delivered after this call.
    void Disconnect();

  private:
    class Worker;

    MainThreadQueue& queue_;
    std::filesystem::path caFile_;
    std::shared_ptr<Handler> handler_;  // main thread; the worker's events hold it weakly
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
