#include "engine/net/RoomClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <optional>
#include <thread>
#include <type_traits>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/net/RoomCodec.h"
#include "engine/net/Url.h"

namespace engine {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

using PlainSocket = websocket::stream<beast::tcp_stream>;
using SecureSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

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

std::chrono::milliseconds Backoff(int attempt) {
    constexpr std::chrono::milliseconds kSteps[] = {250ms, 500ms, 1000ms, 2000ms};
    return kSteps[std::min<std::size_t>(attempt, std::size(kSteps) - 1)];
}

struct Address {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;
};

// The parts of a room service address, or why it may not be used.
std::variant<Address, std::string> ParseAddress(const std::string& url) {
    const std::string scheme = UrlScheme(url);
    const std::string host = UrlHost(url);
    if ((scheme != "wss" && scheme != "ws") || host.empty())
        return std::string("Unsupported room service address");
    if (scheme == "ws" && !IsLoopbackHost(host))
        return "Plain ws is refused for " + host;
    std::string port = UrlPort(url);
    if (port.empty())
        port = scheme == "wss" ? "443" : "80";
    return Address{scheme == "wss", host, port, UrlPathAndQuery(url)};
}

bool IsAddressLiteral(const std::string& host) {
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

// One WebSocket connection, plain or over TLS. Every handler keeps the link alive until it
// has run; the worker ignores the handlers of a link it has replaced.
class Link : public std::enable_shared_from_this<Link> {
  public:
    using Done = std::function<void(beast::error_code)>;
    virtual ~Link() = default;
    // Connects, shakes hands and upgrades. `status` is the HTTP status of a refused upgrade.
    virtual void Open(const tcp::resolver::results_type& endpoints,
                      std::function<void(beast::error_code, unsigned status)> done) = 0;
    virtual void Read(std::function<void(beast::error_code, std::string)> done) = 0;
    // Queued behind earlier writes; `failed` runs once if a write fails.
    virtual void Write(std::string text) = 0;
    // Sends the close frame once every queued write is out.
    virtual void Close() = 0;
    virtual void Cut() = 0;
    virtual std::uint16_t CloseCode() const = 0;
    Done failed;
};

template <class Socket>
class WebSocketLink final : public Link {
  public:
    static constexpr bool kSecure = std::is_same_v<Socket, SecureSocket>;

    template <class... Args>
    WebSocketLink(Address address, std::string token, Args&... args)
        : address_(std::move(address)), token_(std::move(token)), ws_(args...) {}

    void Open(const tcp::resolver::results_type& endpoints,
              std::function<void(beast::error_code, unsigned)> done) override {
        auto& tcp = beast::get_lowest_layer(ws_);
        tcp.expires_after(10s);
        tcp.async_connect(endpoints,
                          [self = Self(), done](beast::error_code ec, const tcp::endpoint&) {
                              if (ec)
                                  return done(ec, 0);
                              self->Secure(done);
                          });
    }

    void Read(std::function<void(beast::error_code, std::string)> done) override {
        ws_.async_read(buffer_, [self = Self(), done](beast::error_code ec, std::size_t) {
            std::string text = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            done(ec, std::move(text));
        });
    }

    void Write(std::string text) override {
        outbox_.push_back(std::move(text));
        if (!writing_)
            WriteNext();
    }

    void Close() override {
        closing_ = true;
        if (!writing_)
            SendClose();
    }

    void Cut() override {
        beast::error_code ignored;
        auto& socket = beast::get_lowest_layer(ws_).socket();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    std::uint16_t CloseCode() const override { return ws_.reason().code; }

  private:
    std::shared_ptr<WebSocketLink> Self() {
        return std::static_pointer_cast<WebSocketLink>(shared_from_this());
    }

    void Secure(std::function<void(beast::error_code, unsigned)> done) {
        if constexpr (kSecure) {
            auto& tls = ws_.next_layer();
            // Server name indication is for names only, never address literals.
            if (!IsAddressLiteral(address_.host))
                SSL_set_tlsext_host_name(tls.native_handle(), address_.host.c_str());
            tls.set_verify_mode(ssl::verify_peer);
            tls.set_verify_callback(ssl::host_name_verification(address_.host));
            tls.async_handshake(ssl::stream_base::client,
                                [self = Self(), done](beast::error_code ec) {
                                    if (ec)
                                        return done(ec, 0);
                                    self->Upgrade(done);
                                });
        } else {
            Upgrade(done);
        }
    }

    void Upgrade(std::function<void(beast::error_code, unsigned)> done) {
        beast::get_lowest_layer(ws_).expires_never();
        // Pings while idle: a silent server is found dead within 10 s.
        ws_.set_option(websocket::stream_base::timeout{
            .handshake_timeout = 10s, .idle_timeout = 10s, .keep_alive_pings = true});
        ws_.set_option(
            websocket::stream_base::decorator([token = token_](websocket::request_type& request) {
                request.set(http::field::authorization, "Bearer " + token);
            }));
        ws_.read_message_max(kLargestMessage);
        ws_.text(true);
        const std::string host = address_.host.find(':') == std::string::npos
                                     ? address_.host + ":" + address_.port
                                     : "[" + address_.host + "]:" + address_.port;
        ws_.async_handshake(response_, host, address_.target,
                            [self = Self(), done](beast::error_code ec) {
                                done(ec, self->response_.result_int());
                            });
    }

    void WriteNext() {
        if (outbox_.empty()) {
            writing_ = false;
            if (closing_)
                SendClose();
            return;
        }
        writing_ = true;
        ws_.async_write(asio::buffer(outbox_.front()),
                        [self = Self()](beast::error_code ec, std::size_t) {
                            self->outbox_.pop_front();
                            if (ec) {
                                self->outbox_.clear();
                                self->writing_ = false;
                                if (auto failed = std::exchange(self->failed, nullptr))
                                    failed(ec);
                                return;
                            }
                            self->WriteNext();
                        });
    }

    void SendClose() {
        if (closeSent_)
            return;
        closeSent_ = true;
        ws_.async_close(websocket::close_code::normal, [self = Self()](beast::error_code) {});
    }

    Address address_;
    std::string token_;
    Socket ws_;
    beast::flat_buffer buffer_;
    websocket::response_type response_;
    std::deque<std::string> outbox_;
    bool writing_ = false;
    bool closing_ = false;
    bool closeSent_ = false;
};

}  // namespace

// Everything below runs on the worker's thread, except the constructor, the destructor and the
// four entry points, which only post work to it.
class RoomClient::Worker {
  public:
    Worker(MainThreadQueue& queue, Log& log, std::atomic<std::size_t>& resumes)
        : queue_(queue), log_(log), resumes_(resumes) {
        thread_ = std::thread([this] { io_.run(); });
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        asio::post(io_, [this] { Stop(); });
        work_.reset();
        thread_.join();
    }

    void Open(Weak<SceneObject> owner, RoomConnection connection, std::filesystem::path caFile,
              std::weak_ptr<Handler> handler) {
        asio::post(io_, [this, owner = std::move(owner), connection = std::move(connection),
                         caFile = std::move(caFile), handler = std::move(handler)]() mutable {
            Begin(std::move(owner), std::move(connection), caFile, std::move(handler));
        });
    }

    void Send(RoomRequest request) {
        asio::post(io_,
                   [this, request = std::move(request)]() mutable { Enqueue(std::move(request)); });
    }

    void Close() {
        asio::post(io_, [this] {
            closed_ = true;
            retry_.cancel();
            ackTimer_.cancel();
            if (link_)
                link_->Close();
        });
    }

    void Cut() {
        asio::post(io_, [this] {
            if (link_)
                link_->Cut();
        });
    }

  private:
    struct Kept {
        std::uint64_t seq;
        RoomRequest request;
    };

    void Begin(Weak<SceneObject> owner, RoomConnection connection,
               const std::filesystem::path& caFile, std::weak_ptr<Handler> handler) {
        Stop();
        owner_ = std::move(owner);
        handler_ = std::move(handler);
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
        auto parsed = ParseAddress(connection_.url);
        if (auto* refusal = std::get_if<std::string>(&parsed))
            return Finish(*refusal);
        address_ = std::get<Address>(parsed);
        if (address_.secure) {
            tls_.emplace(ssl::context::tls_client);
            tls_->set_verify_mode(ssl::verify_peer);
            boost::system::error_code ec;
            if (caFile.empty())
                tls_->set_default_verify_paths(ec);
            else
                tls_->load_verify_file(caFile.string(), ec);
            if (ec)
                return Finish("The trusted certificates could not be read");
        }
        Dial();
    }

    // Ends the current session at once, without a close frame and without events.
    void Stop() {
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
            [this, generation](beast::error_code ec, tcp::resolver::results_type endpoints) {
                if (generation != generation_)
                    return;
                if (ec)
                    return Dropped();
                if (address_.secure)
                    link_ = std::make_shared<WebSocketLink<SecureSocket>>(
                        address_, connection_.token, io_, *tls_);
                else
                    link_ = std::make_shared<WebSocketLink<PlainSocket>>(address_,
                                                                         connection_.token, io_);
                link_->failed = [this, generation](beast::error_code) {
                    if (generation == generation_)
                        Dropped();
                };
                link_->Open(endpoints, [this, generation](beast::error_code ec, unsigned status) {
                    if (generation != generation_)
                        return;
                    if (ec == websocket::error::upgrade_declined && status != 503)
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
        link_->Read([this, generation](beast::error_code ec, std::string text) {
            if (generation != generation_)
                return;
            if (ec)
                return Dropped();
            Receive(text);
            if (generation == generation_ && link_)
                ReadNext(generation);
        });
    }

    void TickAcks(std::uint64_t generation) {
        ackTimer_.expires_after(kAckTick);
        ackTimer_.async_wait([this, generation](beast::error_code ec) {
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
        if (message->ack)
            DropAcknowledged(*message->ack);
        if (auto* welcome = std::get_if<RoomWelcome>(&message->body))
            return Welcomed(*welcome);
        if (message->seq == 0)
            return;
        // Sent again after a resume and already delivered.
        if (message->seq <= received_)
            return;
        received_ = message->seq;
        if (received_ - acked_ >= kAckEvery)
            SendAck();
        if (auto* event = std::get_if<RoomEvent>(&message->body)) {
            if (std::holds_alternative<room_event::Joined>(*event))
                inRoom_ = true;
            if (std::holds_alternative<room_event::Left>(*event))
                inRoom_ = false;
            Deliver(std::move(*event));
        }
    }

    void Welcomed(const RoomWelcome& welcome) {
        if (!session_.empty() && welcome.resumed) {
            DropAcknowledged(welcome.ack);
            ++resumes_;
            Note("Room session resumed");
        } else if (!session_.empty()) {
            Note("Room session could not be resumed");
            // The service no longer knows the session: what was kept for it is void.
            kept_.clear();
            nextSeq_ = 1;
            received_ = 0;
            acked_ = 0;
            if (inRoom_) {
                inRoom_ = false;
                Deliver(room_event::Left{"seat lapsed"});
            }
        }
        session_ = welcome.session;
        welcomed_ = true;
        attempt_ = 0;
        dropSince_.reset();
        if (!connectedOnce_) {
            connectedOnce_ = true;
            Deliver(room_event::Connected{});
        }
        for (const Kept& kept : kept_) WriteKept(kept);
    }

    void Enqueue(RoomRequest request) {
        if (closed_)
            return;
        kept_.push_back({nextSeq_++, std::move(request)});
        if (welcomed_ && link_)
            WriteKept(kept_.back());
    }

    void WriteKept(const Kept& kept) {
        acked_ = received_;
        link_->Write(EncodeRoomRequest(kept.request, kept.seq, received_));
    }

    void SendAck() {
        acked_ = received_;
        link_->Write(EncodeRoomAck(received_));
    }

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
        retry_.async_wait([this, generation = generation_](beast::error_code ec) {
            if (!ec && generation == generation_)
                Dial();
        });
    }

    // The session is over for good: the caller hears it left its room, then that it is
    // disconnected.
    void Finish(const std::string& reason) {
        Stop();
        closed_ = true;
        if (inRoom_) {
            inRoom_ = false;
            Deliver(room_event::Left{reason});
        }
        Deliver(room_event::Disconnected{reason});
    }

    // A line for the runtime's log, written on the main thread.
    void Note(std::string line) {
        queue_.Post(owner_, [&log = log_, line = std::move(line)] { log.Info(line); });
    }

    void Deliver(RoomEvent event) {
        queue_.Post(owner_, [handler = handler_, event = std::move(event)] {
            if (auto live = handler.lock())
                (*live)(event);
        });
    }

    MainThreadQueue& queue_;
    Log& log_;
    std::atomic<std::size_t>& resumes_;
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(io_);
    tcp::resolver resolver_{io_};
    asio::steady_timer retry_{io_};
    asio::steady_timer ackTimer_{io_};
    std::optional<ssl::context> tls_;
    std::shared_ptr<Link> link_;
    // Bumped whenever a link is replaced: handlers of an older one do nothing.
    std::uint64_t generation_ = 0;

    Weak<SceneObject> owner_;
    std::weak_ptr<Handler> handler_;
    RoomConnection connection_;
    Address address_;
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
    std::thread thread_;
};

RoomClient::RoomClient(Runtime& runtime)
    : queue_(runtime.GetMainThreadQueue()), log_(runtime.GetLog()) {}

RoomClient::~RoomClient() = default;

void RoomClient::Connect(SceneObject& owner, RoomConnection connection, Handler handler) {
    if (!worker_)
        worker_ = std::make_unique<Worker>(queue_, log_, resumes_);
    handler_ = std::make_shared<Handler>(std::move(handler));
    worker_->Open(owner.Handle(), std::move(connection), caFile_, handler_);
}

void RoomClient::Send(RoomRequest request) {
    if (worker_)
        worker_->Send(std::move(request));
}

void RoomClient::Disconnect() {
    handler_.reset();
    if (worker_)
        worker_->Close();
}

void RoomClient::CutConnection() {
    if (worker_)
        worker_->Cut();
}

}  // namespace engine
