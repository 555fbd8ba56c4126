// The runtime's realtime room client: one WebSocket connection to a room service, run on its
// own worker thread. Requests are sent in the order given; the service's events reach the
// main thread through the runtime's queue, in the order received, only while the object that
// connected lives.
//
// Both directions are numbered and acknowledged. When the connection dies without a close,
// the client reconnects by itself (after 0.25, 0.5, 1, 2, 2 ... s) and resumes its session:
// each side sends again what the other has not acknowledged, duplicates are dropped, and no
// event tells the caller anything happened. Only when the session cannot be resumed does the
// caller hear of it (Left "seat lapsed"), and only when the client gives up, 20 s after the
// drop, past the service's seat time (Left if in a room, then Disconnected "connection lost").
// A close for a takeover by another connection of the account (4001) or for abuse (1008) is
// final at once.
//
// Voice travels beside the messages as binary frames: never numbered, kept or sent again, so
// speech of a gap is lost with it, and the newest first when the socket falls behind.
//
// wss always verifies the server's certificate and host name, trusting the CA file named for
// the HTTP client; plain ws is accepted only for loopback addresses.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Service.h"
#include "engine/net/RoomData.h"

namespace engine {

class Runtime;
class SceneObject;

struct RoomConnection {
    std::string url{};    // wss://host:port/path
    std::string token{};  // sent as a bearer token on the upgrade; never logged
    std::string nick{};   // the shown name
};

class RoomClient : public Service {
  public:
    using Handler = std::function<void(const RoomEvent&)>;
    // A voice frame of another player of the room, by that player's actor number.
    struct VoiceFrame {
        int speaker = 0;
        std::string bytes;
    };
    using VoiceHandler = std::function<void(const VoiceFrame&)>;

    explicit RoomClient(Runtime& runtime);
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;
    // Stops the worker; the connection ends without a close, as when the app is killed.
    ~RoomClient() override;

    // Trusts the certificates in this PEM file instead of the system's, for later connections.
    void SetCaFile(std::filesystem::path file) { caFile_ = std::move(file); }

    // Opens a new session (ending any earlier one). `handler` runs on the main thread for
    // every event while `owner` lives, until Disconnect.
    void Connect(SceneObject& owner, RoomConnection connection, Handler handler);
    // Numbered and kept until the service acknowledges it; sent once the session is open.
    void Send(RoomRequest request);
    // A voice frame to the room's other players, sent only while in a room.
    void SendVoice(std::string frame);
    // `handler` runs on the main thread for every voice frame that arrives while `owner` lives,
    // in place of any earlier handler.
    void ListenToVoice(SceneObject& owner, VoiceHandler handler);
    // Sends what is queued, then closes; no event is delivered after this call.
    void Disconnect();

    // Shuts the socket down without a close frame, as a lost network does. The client then
    // reconnects and resumes as after any drop. For tests of the resume.
    void CutConnection();
    // How many times a dropped connection has been resumed.
    std::size_t Resumes() const { return resumes_.load(); }

  private:
    class Worker;

    MainThreadQueue& queue_;
    Log& log_;
    std::filesystem::path caFile_;
    std::shared_ptr<Handler> handler_;  // main thread; the worker's events hold it weakly
    std::shared_ptr<VoiceHandler> voiceHandler_;
    std::atomic<std::size_t> resumes_{0};
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
