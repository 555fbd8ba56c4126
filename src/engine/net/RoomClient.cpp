#include "engine/net/RoomClient.h"

#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/net/NetWorker.h"
#include "engine/net/RoomCodec.h"
#include "engine/net/WebSocketLink.h"

namespace engine {

namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;
using namespace std::chrono_literals;

// Close codes of the room service that end a session for good.
constexpr std::uint16_t kTakenOver = 4001;
constexpr std::uint16_t kPolicyViolation = 1008;

// Every request carries the acknowledgement; with none to send it goes out alone at the next
// tick of the acknowledgement timer, so a busy receiver sends one frame per tick rather than
// one per batch of messages. Only a flood past this many unacknowledged messages is
// acknowledged at once, well inside what the service keeps for a player.
constexpr std::uint64_t kAckEvery = 1000;
constexpr auto kAckTick = 100ms;
// Past the service's seat time nothing can be resumed; the client stops trying.
constexpr auto kGiveUpAfter = 20s;
constexpr std::size_t kLargestMessage = 4 * 1024 * 1024;
// Voice frames waiting behind a slow socket; past it the oldest goes, as late speech is worth
// nothing. A second of 20 ms frames.
constexpr std::size_t kVoiceBacklog = 50;

// Attempts 0 to 3 wait 250, 500, 1000 and 2000 ms; later ones stay at 2000.
std::chrono::milliseconds Backoff(int attempt) {
    constexpr std::chrono::milliseconds kSteps[] = {250ms, 500ms, 1000ms, 2000ms};
    return kSteps[std::min<std::size_t>(attempt, std::size(kSteps) - 1)];
}

}  // namespace

// Everything below runs on the worker's thread, except the constructor, the destructor and the
// entry points, which only post work to it.
class RoomClient::Worker {
  public:
    Worker(MainThreadQueue& queue, Log& log, std::atomic<std::size_t>& resumes)
        : events_(queue), voice_(queue), log_(log), resumes_(resumes) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        io_.Post([this] { Stop(); });
        io_.Join();
    }

    void Open(Weak<SceneObject> owner, RoomConnection connection, std::filesystem::path caFile,
              std::weak_ptr<Handler> handler) {
        io_.Post([this, owner = std::move(owner), connection = std::move(connection),
                  caFile = std::move(caFile), handler = std::move(handler)]() mutable {
            Begin(std::move(owner), std::move(connection), caFile, std::move(handler));
        });
    }

    void Send(RoomRequest request) {
        io_.Post([this, request = std::move(request)]() mutable { Enqueue(std::move(request)); });
    }

    void Close() {
        io_.Post([this] {
            closed_ = true;
            retry_.cancel();
            ackTimer_.cancel();
            if (link_)
                link_->Close();
        });
    }

    void SendVoice(std::string frame) {
        io_.Post([this, frame = std::move(frame)]() mutable {
            // Never kept: speech of a gap is lost with it.
            if (welcomed_ && inRoom_ && link_)
                link_->WriteBinary(std::move(frame), kVoiceBacklog);
        });
    }

    void ListenToVoice(Weak<SceneObject> owner, std::weak_ptr<VoiceHandler> handler) {
        io_.Post([this, owner = std::move(owner), handler = std::move(handler)]() mutable {
            voice_.Reset(std::move(owner), std::move(handler));
        });
    }

    void Cut() {
        io_.Post([this] {
            if (link_)
                link_->Cut();
        });
    }

  private:
    // Numbers rise by one along the queue, which lets DropAcknowledged work from the front alone.
    struct Kept {
        std::uint64_t seq;
        RoomRequest request;
    };

    void Begin(Weak<SceneObject> owner, RoomConnection connection,
               const std::filesystem::path& caFile, std::weak_ptr<Handler> handler) {
        Stop();
        events_.Reset(std::move(owner), std::move(handler));
        connection_ = std::move(connection);
        session_.clear();
        kept_.clear();
        nextSeq_ = 1;
        received_ = 0;
        acked_ = 0;
        inRoom_ = false;
        connectedOnce_ = false;
        closed_ = false;
        attempt_ = 0;
        dropSince_.reset();
        auto parsed = ParseWebSocketAddress(connection_.url, "room service");
        if (auto* refusal = std::get_if<std::string>(&parsed))
            return Finish(*refusal);
        address_ = std::get<WebSocketAddress>(parsed);
        if (address_.secure) {
            tls_.emplace(ssl::context::tls_client);
            if (!TrustCertificates(*tls_, caFile))
                return Finish("The trusted certificates could not be read");
        }
        Dial();
    }

    // Ends the current session at once, without a close frame and without events.
    void Stop() {
        // Cancelling does not withdraw handlers that are already queued. They still run, find that
        // their generation is out of date and return.
        ++generation_;
        retry_.cancel();
        ackTimer_.cancel();
        resolver_.cancel();
        if (link_)
            link_->Cut();
        link_.reset();
        welcomed_ = false;
    }

    void Dial() {
        const auto generation = ++generation_;
        welcomed_ = false;
        resolver_.async_resolve(
            address_.host, address_.port,
            [this, generation](error_code ec, tcp::resolver::results_type endpoints) {
                if (generation != generation_)
                    return;
                if (ec)
                    return Dropped();
                link_ = WebSocketLink::Make(io_.Context(), tls_ ? &*tls_ : nullptr, address_,
                                            {{"Authorization", "Bearer " + connection_.token}},
                                            kLargestMessage);
                link_->failed = [this, generation](error_code) {
                    if (generation == generation_)
                        Dropped();
                };
                link_->Open(endpoints, [this, generation](error_code ec, unsigned status) {
                    if (generation != generation_)
                        return;
                    if (WebSocketLink::UpgradeDeclined(ec) && status != 503)
                        return Finish("The room service refused the connection (" +
                                      std::to_string(status) + ")");
                    if (ec)
                        return Dropped();
                    link_->Write(EncodeRoomHello(connection_.nick, session_, received_));
                    ReadNext(generation);
                    TickAcks(generation);
                });
            });
    }

    void ReadNext(std::uint64_t generation) {
        link_->Read([this, generation](error_code ec, std::string text, bool binary) {
            if (generation != generation_)
                return;
            if (ec)
                return Dropped();
            if (binary)
                ReceiveVoice(std::move(text));
            else
                Receive(text);
            if (generation == generation_ && link_)
                ReadNext(generation);
        });
    }

    void TickAcks(std::uint64_t generation) {
        ackTimer_.expires_after(kAckTick);
        ackTimer_.async_wait([this, generation](error_code ec) {
            if (ec || generation != generation_)
                return;
            if (welcomed_ && received_ > acked_)
                SendAck();
            TickAcks(generation);
        });
    }

    void Receive(const std::string& text) {
        auto message = DecodeRoomServerMessage(text);
        if (!message)
            return;
        // Done before the checks below, so an acknowledgement counts even when its message is
        // unnumbered or a repeat.
        if (message->ack)
            DropAcknowledged(*message->ack);
        if (auto* welcome = std::get_if<RoomWelcome>(&message->body))
            return Welcomed(*welcome);
        // Number 0 marks a message outside the sequence, with nothing to deliver or acknowledge.
        if (message->seq == 0)
            return;
        // Sent again after a resume and already delivered.
        if (message->seq <= received_)
            return;
        // Advances even when the body holds no event, so that such a message is acknowledged too.
        // With 7 received, a second 7 is skipped above and 8 is taken.
        received_ = message->seq;
        // If 100 was the last number acknowledged, message 150 triggers the next acknowledgement.
        if (received_ - acked_ >= kAckEvery)
            SendAck();
        // The room flag follows the events, so that Finish and Welcomed know whether the caller is
        // still owed a Left. It is read from the event before the event is moved away.
        if (auto* event = std::get_if<RoomEvent>(&message->body)) {
            if (std::holds_alternative<room_event::Joined>(*event))
                inRoom_ = true;
            if (std::holds_alternative<room_event::Left>(*event))
                inRoom_ = false;
            Deliver(std::move(*event));
        }
    }

    // The service puts the speaker's actor number, four bytes, before the speaker's frame.
    void ReceiveVoice(std::string frame) {
        if (frame.size() <= 4 || !inRoom_)
            return;
        int speaker = 0;
        for (int i = 0; i < 4; ++i) speaker = (speaker << 8) | static_cast<unsigned char>(frame[i]);
        frame.erase(0, 4);
        voice_.Deliver({speaker, std::move(frame)});
    }

    // Handles three cases: a first welcome, when session_ is still empty, a resumed session, and a
    // lapsed one that the service replaced. Each ends with a usable session and a fresh retry
    // count.
    void Welcomed(const RoomWelcome& welcome) {
        if (!session_.empty() && welcome.resumed) {
            DropAcknowledged(welcome.ack);
            ++resumes_;
            Note("Room session resumed");
        } else if (!session_.empty()) {
            Note("Room session could not be resumed");
            // The service no longer knows the session: what was kept for it is void.
            kept_.clear();
            // Numbering starts again in both directions; with the old received_, the new session's
            // first messages would pass for repeats.
            nextSeq_ = 1;
            received_ = 0;
            acked_ = 0;
            // The connection itself lives on, so the caller hears that it left the room but gets
            // no Disconnected.
            if (inRoom_) {
                inRoom_ = false;
                Deliver(room_event::Left{"seat lapsed"});
            }
        }
        // Stored only now, because the tests above need to know whether an earlier session
        // existed.
        session_ = welcome.session;
        welcomed_ = true;
        attempt_ = 0;
        dropSince_.reset();
        // Sent once for each Connect; later reconnections show only in the log.
        if (!connectedOnce_) {
            connectedOnce_ = true;
            Deliver(room_event::Connected{});
        }
        // Sends requests made before the welcome as well as those left unacknowledged by the lost
        // link, in their original order and with their original numbers.
        for (const Kept& kept : kept_) WriteKept(kept);
    }

    void Enqueue(RoomRequest request) {
        if (closed_)
            return;
        // Numbered and kept even while there is no link; Welcomed then writes it.
        kept_.push_back({nextSeq_++, std::move(request)});
        if (welcomed_ && link_)
            WriteKept(kept_.back());
    }

    void WriteKept(const Kept& kept) {
        // Each request also carries the acknowledgement, so no separate one is due until more
        // messages arrive.
        acked_ = received_;
        link_->Write(EncodeRoomRequest(kept.request, kept.seq, received_));
    }

    void SendAck() {
        acked_ = received_;
        link_->Write(EncodeRoomAck(received_));
    }

    // An acknowledgement covers all numbers up to its own: with 4, 5 and 6 kept, 5 leaves only 6.
    void DropAcknowledged(std::uint64_t ack) {
        while (!kept_.empty() && kept_.front().seq <= ack) kept_.pop_front();
    }

    void Dropped() {
        const std::uint16_t code = link_ ? link_->CloseCode() : 0;
        ++generation_;
        ackTimer_.cancel();
        if (link_)
            link_->Cut();
        link_.reset();
        welcomed_ = false;
        if (closed_)
            return;
        if (code == kTakenOver)
            return Finish("taken over");
        if (code == kPolicyViolation)
            return Finish("closed");
        const auto now = std::chrono::steady_clock::now();
        if (!dropSince_)
            dropSince_ = now;
        if (now - *dropSince_ > kGiveUpAfter)
            return Finish("connection lost");
        const auto wait = Backoff(attempt_++);
        Note("Room connection lost (close code " + std::to_string(code) + "); trying again in " +
             std::to_string(wait.count()) + " ms");
        retry_.expires_after(wait);
        retry_.async_wait([this, generation = generation_](error_code ec) {
            if (!ec && generation == generation_)
                Dial();
        });
    }

    // The session is over for good: the caller hears it left its room, then that it is
    // disconnected.
    void Finish(const std::string& reason) {
        Stop();
        // Stop leaves this flag alone; setting it makes later requests be ignored until the next
        // Begin.
        closed_ = true;
        if (inRoom_) {
            inRoom_ = false;
            Deliver(room_event::Left{reason});
        }
        Deliver(room_event::Disconnected{reason});
    }

    // A line for the runtime's log, written on the main thread.
    void Note(std::string line) {
        events_.Post([&log = log_, line = std::move(line)] { log.Info(line); });
    }

    void Deliver(RoomEvent event) { events_.Deliver(std::move(event)); }

    // First: the members below live on its context.
    IoThread io_;
    MainThreadEvents<RoomEvent> events_;
    MainThreadEvents<VoiceFrame> voice_;
    Log& log_;
    std::atomic<std::size_t>& resumes_;
    tcp::resolver resolver_{io_.Context()};
    asio::steady_timer retry_{io_.Context()};
    asio::steady_timer ackTimer_{io_.Context()};
    std::optional<ssl::context> tls_;
    std::shared_ptr<WebSocketLink> link_;
    // Bumped whenever a link is replaced: handlers of an older one do nothing.
    std::uint64_t generation_ = 0;

    RoomConnection connection_;
    WebSocketAddress address_;
    std::string session_;
    std::deque<Kept> kept_;       // sent or not, until the service acknowledges them
    std::uint64_t nextSeq_ = 1;   // of our next request
    std::uint64_t received_ = 0;  // the highest server message taken in order
    std::uint64_t acked_ = 0;     // the highest we have acknowledged
    bool welcomed_ = false;
    bool inRoom_ = false;
    bool connectedOnce_ = false;
    bool closed_ = true;
    int attempt_ = 0;
    std::optional<std::chrono::steady_clock::time_point> dropSince_;
};

RoomClient::RoomClient(Runtime& runtime)
    : queue_(runtime.GetMainThreadQueue()), log_(runtime.GetLog()) {}

// Defined where Worker is a complete type, as deleting it requires; it waits for the worker's
// thread to finish.
RoomClient::~RoomClient() = default;

// The thread starts with the first Connect and serves later ones too. Replacing the handler cuts
// off the previous session's events at once, before the worker has taken up the new session.
void RoomClient::Connect(SceneObject& owner, RoomConnection connection, Handler handler) {
    if (!worker_)
        worker_ = std::make_unique<Worker>(queue_, log_, resumes_);
    handler_ = std::make_shared<Handler>(std::move(handler));
    worker_->Open(owner.Handle(), std::move(connection), caFile_, handler_);
}

// Before the first Connect there is no worker, and the request is discarded.
void RoomClient::Send(RoomRequest request) {
    if (worker_)
        worker_->Send(std::move(request));
}

void RoomClient::Disconnect() {
    // Released before the close is posted, so the caller receives no more events, not even a
    // Disconnected.
    handler_.reset();
    if (worker_)
        worker_->Close();
}

void RoomClient::SendVoice(std::string frame) {
    if (worker_)
        worker_->SendVoice(std::move(frame));
}

void RoomClient::ListenToVoice(SceneObject& owner, VoiceHandler handler) {
    if (!worker_)
        worker_ = std::make_unique<Worker>(queue_, log_, resumes_);
    voiceHandler_ = std::make_shared<VoiceHandler>(std::move(handler));
    worker_->ListenToVoice(owner.Handle(), voiceHandler_);
}

// Unlike Disconnect, this keeps the handler and the session, so the client reconnects and tries to
// resume.
void RoomClient::CutConnection() {
    if (worker_)
        worker_->Cut();
}

}  // namespace engine
