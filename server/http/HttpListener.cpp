#include "http/HttpListener.h"

#include <poll.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

#include "chat/ChatConnection.h"
#include "http/ConnectionCount.h"
#include "http/ForwardedFor.h"
#include "http/RequestParsing.h"
#include "rooms/RoomConnection.h"

namespace fairo::server {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

// After refusing a request the client may still be sending it; reading the rest for a moment
// before closing lets the refusal arrive instead of a connection reset.
constexpr auto kLinger = std::chrono::seconds(2);
constexpr std::size_t kLingerBytes = 16 * 1024 * 1024;
// Pieces of a streamed reply waiting for a client's socket; past it the client is taken for gone.
constexpr std::size_t kStreamBacklog = 64;

struct Shared {
    ListenerSettings settings;
    HttpListener::Handler handler;
    ConnectionCount connections{settings.maxConnections, settings.maxConnectionsPerAddress};
};

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The body of a streamed reply, for the thread that produces it. A weak handle: once the
// connection is gone, writing answers false and nothing else happens.
template <class Owner>
class SessionSink : public StreamSink {
  public:
    explicit SessionSink(std::weak_ptr<Owner> session) : session_(std::move(session)) {}

    bool Write(std::string piece) override {
        const auto session = session_.lock();
        if (!session || !session->Streaming()) {
            return false;
        }
        if (piece.empty()) {
            return true;  // an empty chunk would end the body
        }
        net::post(session->Executor(), [session, piece = std::move(piece)]() mutable {
            session->QueuePiece(std::move(piece));
        });
        return true;
    }
    void Close() override {
        if (const auto session = session_.lock()) {
            net::post(session->Executor(), [session] { session->EndStream(); });
        }
    }

  private:
    std::weak_ptr<Owner> session_;
};

template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

  public:
    template <class... Args>
    Session(Shared& shared, ConnectionPlace place, std::string address, Args&&... args)
        : shared_(shared),
          place_(std::move(place)),
          address_(std::move(address)),
          stream_(std::forward<Args>(args)...) {}

    // With TLS the handshake must be done by `handshakeBy`.
    void Start(SteadyClock::time_point handshakeBy) {
        if constexpr (kTls) {
            Lowest().expires_at(handshakeBy);
            stream_.async_handshake(ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code error) {
                                        if (!error) {
                                            self->AwaitRequest();
                                        }
                                    });
        } else {
            AwaitRequest();
        }
    }

    // The streamed reply, for its sink: these run on the connection's strand.
    auto Executor() { return stream_.get_executor(); }
    bool Streaming() const { return streaming_.load(); }
    void QueuePiece(std::string piece) {
        if (!streaming_ || ending_) {
            return;
        }
        if (pieces_.size() >= kStreamBacklog) {
            return StopStreaming();
        }
        pieces_.push_back(std::move(piece));
        if (pieces_.size() == 1) {
            WritePiece();
        }
    }
    void EndStream() {
        if (!streaming_ || ending_) {
            return;
        }
        ending_ = true;
        if (pieces_.empty()) {
            WriteLastPiece();
        }
    }

  private:
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

    // Between requests only the idle timeout runs; the request's deadline starts with its
    // first byte.
    void AwaitRequest() {
        // Bytes read past the end of the previous request, as when a client pipelines, are already
        // the start of the next. Waiting for more could stall on a client that has sent
        // everything.
        if (buffer_.size() > 0) {
            return ReadRequest();
        }
        Lowest().expires_after(shared_.settings.idleTimeout);
        stream_.async_read_some(
            buffer_.prepare(1024),
            [self = this->shared_from_this()](beast::error_code error, std::size_t bytes) {
                if (error) {
                    return self->Close();
                }
                self->buffer_.commit(bytes);
                self->ReadRequest();
            });
    }

    void ReadRequest() {
        parser_.emplace();
        LimitParser(*parser_);
        started_ = SteadyClock::now();
        Lowest().expires_after(shared_.settings.requestDeadline);
        // The parser knows a body's length from its header and refuses one past its limit
        // there, so it starts at the largest limit and each request is then held to its own.
        if (shared_.settings.admitsUpload) {
            parser_->body_limit(std::max(kBodyLimit, shared_.settings.uploadLimit));
        }
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                if (error || self->parser_->is_done()) {
                    return self->OnRead(error);
                }
                if (const auto refused = self->LimitBody()) {
                    return self->OnRead(refused);
                }
                http::async_read(
                    self->stream_, self->buffer_, *self->parser_,
                    [self](beast::error_code error, std::size_t) { self->OnRead(error); });
            });
    }

    // With the header read: the body's limit, as large as an upload for a request the service
    // admits as one; body_limit when the header announces more.
    beast::error_code LimitBody() {
        const auto& admits = shared_.settings.admitsUpload;
        auto& header = parser_->get();
        const bool upload = admits && header.method() == http::verb::post &&
                            admits(ToHttpRequest(header, address_));
        const std::size_t limit = upload ? shared_.settings.uploadLimit : kBodyLimit;
        parser_->body_limit(limit);
        if (const auto length = parser_->content_length(); length && *length > limit) {
            return http::error::body_limit;
        }
        if (upload) {
            Lowest().expires_after(shared_.settings.uploadDeadline);
        }
        return {};
    }

    void OnRead(beast::error_code error) {
        // The parser refused the request: answer why. Anything else (the client went away,
        // the deadline passed, the TLS stream broke) ends the connection without a reply.
        const bool refused =
            error &&
            error.category() == http::make_error_code(http::error::bad_target).category() &&
            error != http::error::end_of_stream && error != http::error::partial_message;
        if (error && !refused) {
            return Close();
        }
        if (refused) {
            const auto& header = parser_->get();
            method_ = parser_->is_header_done() ? std::string(header.method_string()) : "-";
            path_ = parser_->is_header_done() ? PathOf(header.target()) : "-";
            const int status = StatusForParseError(error);
            return Send(
                HttpResponse{status, R"({"code":)" + std::to_string(status) +
                                         R"(,"message":"The request is too large or malformed"})"},
                false);
        }
        Lowest().expires_never();
        auto& message = parser_->get();
        method_ = std::string(message.method_string());
        path_ = PathOf(message.target());
        if (beast::websocket::is_upgrade(message)) {
            if (shared_.settings.rooms && path_ == kRoomsPath) {
                return Upgrade(*shared_.settings.rooms);
            }
            if (shared_.settings.chat && path_ == kChatPath) {
                return Upgrade(*shared_.settings.chat);
            }
        }
        // Which bytes of a media file were asked for, so that the log shows how a video is read.
        if (const auto range = message[http::field::range]; !range.empty())
            path_ += " " + std::string(range);
        const bool keepAlive = message.keep_alive();
        const auto& trusted = shared_.settings.trustedProxies;
        HttpRequest request =
            ToHttpRequest(message, ClientAddress(address_, message["X-Forwarded-For"], trusted));
        request.scheme =
            ClientScheme(address_, message["X-Forwarded-Proto"], trusted, kTls ? "https" : "http");
        request.clientGone = [self = this->shared_from_this()] {
            return self->ClientGone();
        };
        shared_.handler(std::move(request),
                        [self = this->shared_from_this(), keepAlive](HttpResponse response) {
                            // Replies may come from the writer or hashing threads.
                            net::post(self->stream_.get_executor(),
                                      [self, keepAlive, response = std::move(response)]() mutable {
                                          self->Send(std::move(response), keepAlive);
                                      });
                        });
    }

    // Only a signed-in participant reaches the rooms or the chat; the connection is the
    // service's from here on.
    template <class Service>
    void Upgrade(Service& service) {
        const auto who = service.Authenticate(parser_->get()[http::field::authorization]);
        if (!who) {
            return Send(
                HttpResponse{
                    401,
                    R"({"code":401,"message":"Sign in first: the bearer token is missing, unknown or revoked"})"},
                false);
        }
        LogRequest(101);
        if constexpr (std::is_same_v<Service, RoomService>) {
            ServeRoomConnection(service, std::move(stream_), parser_->release(), *who,
                                std::move(place_));
        } else {
            ServeChatConnection(service, std::move(stream_), parser_->release(), *who,
                                std::move(place_));
        }
    }

    // Whether the client has closed its end (or the connection broke) while its request is
    // being answered. Called from the API's threads, while the session itself waits for the
    // reply and touches its socket no further.
    bool ClientGone() {
        pollfd watch{Lowest().socket().native_handle(), POLLRDHUP, 0};
        return ::poll(&watch, 1, 0) == 1 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    }

    // The query is left out of the log: it can carry a reset code and a new password.
    static std::string PathOf(beast::string_view target) {
        const auto question = target.find('?');
        return std::string(target.substr(0, question));
    }

    // The reply's own headers, and those every reply carries.
    template <class Message>
    static void SetHeaders(Message& message, const HttpResponse& response) {
        message.set(http::field::content_type, response.contentType);
        message.set(http::field::cache_control, "no-store");
        for (const auto& [name, value] : response.headers) message.set(name, value);
    }

    void Send(HttpResponse response, bool keepAlive) {
        if (response.stream) {
            return SendStream(std::move(response));
        }
        auto reply = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(response.status), 11);
        SetHeaders(*reply, response);
        reply->keep_alive(keepAlive);
        reply->body() = std::move(response.body);
        reply->prepare_payload();
        Lowest().expires_after(shared_.settings.requestDeadline);
        http::async_write(stream_, *reply,
                          [self = this->shared_from_this(), reply, keepAlive,
                           status = response.status](beast::error_code error, std::size_t) {
                              self->LogRequest(status);
                              if (error) {
                                  return self->Close();
                              }
                              if (!keepAlive) {
                                  return self->Linger();
                              }
                              self->AwaitRequest();
                          });
    }

    // A streamed reply: a chunked body, with no deadline while it lasts (its producer ends
    // it), and the connection closed after it. The client sends nothing meanwhile, so a read
    // stays pending only to notice that it has gone.
    void SendStream(HttpResponse response) {
        auto header = std::make_shared<http::response<http::empty_body>>(
            static_cast<http::status>(response.status), 11);
        SetHeaders(*header, response);
        header->keep_alive(false);
        header->chunked(true);
        auto serializer = std::make_shared<http::response_serializer<http::empty_body>>(*header);
        Lowest().expires_after(shared_.settings.requestDeadline);
        http::async_write_header(
            stream_, *serializer,
            [self = this->shared_from_this(), header, serializer, status = response.status,
             start = std::move(response.stream)](beast::error_code error, std::size_t) {
                self->LogRequest(status);
                if (error) {
                    return self->Close();
                }
                self->Lowest().expires_never();
                self->streaming_ = true;
                self->WatchForClose();
                start(std::make_shared<SessionSink<Session>>(self->weak_from_this()));
            });
    }

    void WatchForClose() {
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(1024), [self = this->shared_from_this()](
                                                           beast::error_code error, std::size_t) {
            if (error) {
                return self->StopStreaming();
            }
            self->WatchForClose();
        });
    }

    void WritePiece() {
        net::async_write(stream_, http::make_chunk(net::buffer(pieces_.front())),
                         [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                             if (error) {
                                 return self->StopStreaming();
                             }
                             self->pieces_.pop_front();
                             if (!self->pieces_.empty()) {
                                 return self->WritePiece();
                             }
                             if (self->ending_) {
                                 self->WriteLastPiece();
                             }
                         });
    }

    void WriteLastPiece() {
        net::async_write(stream_, http::make_chunk_last(),
                         [self = this->shared_from_this()](beast::error_code, std::size_t) {
                             self->StopStreaming();
                         });
    }

    void StopStreaming() {
        // The pieces stay until the session goes: a write in flight may still read its own.
        if (streaming_.exchange(false)) {
            Close();
        }
    }

    void LogRequest(int status) {
        // Counted from ReadRequest, so neither the idle wait nor the TLS handshake is part of it;
        // 12.34 ms is written as 12.3ms.
        const double millis =
            std::chrono::duration<double, std::milli>(SteadyClock::now() - started_).count();
        char time[32];
        std::snprintf(time, sizeof time, "%.1fms", millis);
        shared_.settings.log(UtcNow() + " " + address_ + " " + method_ + " " + path_ + " " +
                             std::to_string(status) + " " + time);
    }

    // Ends the connection after a reply that closes it, reading what the client still sends.
    void Linger() {
        if constexpr (kTls) {
            Lowest().expires_after(kLinger);
            // TLS has a closing message of its own: this sends it and waits for the client's, for
            // at most kLinger.
            stream_.async_shutdown(
                [self = this->shared_from_this()](beast::error_code) { self->Lowest().close(); });
        } else {
            beast::error_code ignored;
            // Closing only the sending side tells the client that the reply is complete, while its
            // remaining bytes can still be read.
            Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
            // Set once for the whole drain: Drain does not renew it, so a client that keeps
            // sending is still cut off after two seconds.
            Lowest().expires_after(kLinger);
            Drain();
        }
    }

    void Drain() {
        // The bytes read are never committed, so the buffer does not grow with what arrives.
        buffer_.clear();
        stream_.async_read_some(
            buffer_.prepare(64 * 1024),
            [self = this->shared_from_this()](beast::error_code error, std::size_t bytes) {
                self->drained_ += bytes;
                // At 64 KiB a read, 256 full reads reach the 16 MiB of kLingerBytes exactly and
                // the next one passes it. A client that closes its side ends the drain earlier
                // with an error.
                if (error || self->drained_ > kLingerBytes) {
                    return self->Close();
                }
                self->Drain();
            });
    }

    void Close() {
        beast::error_code ignored;
        Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
        Lowest().close();
    }

    Shared& shared_;
    ConnectionPlace place_;
    std::string address_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<RequestParser> parser_;
    SteadyClock::time_point started_;
    std::string method_;
    std::string path_;
    std::size_t drained_ = 0;
    std::atomic<bool> streaming_ = false;
    bool ending_ = false;
    std::deque<std::string> pieces_;
};

// An accepted connection that has sent nothing yet: a socket and a timer, no TLS state and no
// buffers, so that idle connections cost little. It has until the deadline to begin (the
// handshake deadline with TLS, which also covers the handshake itself; the idle timeout
// without).
class Arrival : public std::enable_shared_from_this<Arrival> {
  public:
    Arrival(Shared& shared, ssl::context& tls, ConnectionPlace place, std::string address,
            tcp::socket socket)
        : shared_(shared),
          tls_(tls),
          place_(std::move(place)),
          address_(std::move(address)),
          socket_(std::move(socket)),
          deadline_(socket_.get_executor()) {}

    void Start() {
        const auto by =
            SteadyClock::now() + (shared_.settings.tls ? shared_.settings.handshakeDeadline
                                                       : shared_.settings.idleTimeout);
        deadline_.expires_at(by);
        deadline_.async_wait([self = shared_from_this()](beast::error_code error) {
            if (!error) {
                beast::error_code ignored;
                self->socket_.close(ignored);
            }
        });
        socket_.async_wait(tcp::socket::wait_read,
                           [self = shared_from_this(), by](beast::error_code error) {
                               self->deadline_.cancel();
                               if (!error) {
                                   self->Begin(by);
                               }
                           });
    }

  private:
    void Begin(SteadyClock::time_point handshakeBy) {
        if (shared_.settings.tls) {
            std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
                shared_, std::move(place_), std::move(address_), std::move(socket_), tls_)
                ->Start(handshakeBy);
        } else {
            std::make_shared<Session<beast::tcp_stream>>(shared_, std::move(place_),
                                                         std::move(address_), std::move(socket_))
                ->Start(handshakeBy);
        }
    }

    Shared& shared_;
    ssl::context& tls_;
    ConnectionPlace place_;
    std::string address_;
    tcp::socket socket_;
    net::steady_timer deadline_;
};

}  // namespace

struct HttpListener::Impl {
    // The socket is bound before the threads start, so a failure to bind throws from the
    // constructor with no thread to join.
    Impl(ListenerSettings settings, Handler handler)
        : shared{std::move(settings), std::move(handler)},
          acceptor(net::make_strand(context)),
          retry(acceptor.get_executor()),
          tls(ssl::context::tls_server) {
        if (shared.settings.tls) {
            tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                            ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                            ssl::context::no_tlsv1_1);
            tls.use_certificate_chain_file(shared.settings.tls->certificate.string());
            tls.use_private_key_file(shared.settings.tls->key.string(), ssl::context::pem);
        }
        const tcp::endpoint endpoint(net::ip::make_address(shared.settings.address),
                                     shared.settings.port);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(net::socket_base::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen(net::socket_base::max_listen_connections);
        // Read back from the socket, because port 0 in the settings lets the system choose.
        port = acceptor.local_endpoint().port();
        // Has to come before the threads: run returns at once when the context has no work, and
        // the pending accept is that work.
        Accept();
        for (int i = 0; i < std::max(1, shared.settings.threads); ++i) {
            threads.emplace_back([this] { context.run(); });
        }
    }

    void Accept() {
        acceptor.async_accept(
            net::make_strand(context), [this](beast::error_code error, tcp::socket socket) {
                if (error == net::error::operation_aborted) {
                    return;
                }
                if (!error) {
                    if (failedAccepts > 0) {
                        shared.settings.log("accepting connections again after " +
                                            std::to_string(failedAccepts) + " failed attempts");
                    }
                    failedAccepts = 0;
                    Serve(std::move(socket));
                    return Accept();
                }
                // Out of descriptors, most likely: trying again at once would only spin. One line
                // for each run of failures, then waits that double up to a second; a line with
                // the number of attempts once accepting works again.
                if (failedAccepts++ == 0) {
                    shared.settings.log("accepting a connection failed: " + error.message() +
                                        "; trying again shortly");
                }
                const auto doublings = std::min(failedAccepts - 1, kDoublings);
                retry.expires_after(std::min(kFirstRetry * (1 << doublings), kLongestRetry));
                retry.async_wait([this](beast::error_code waited) {
                    if (!waited) {
                        Accept();
                    }
                });
            });
    }

    void Serve(tcp::socket socket) {
        beast::error_code ignored;
        const auto peer = socket.remote_endpoint(ignored);
        std::string address = ignored ? "-" : peer.address().to_string();
        auto place = shared.connections.Take(address);
        if (!place) {
            // Refused at once, before any TLS work or buffer is spent on it.
            socket.close(ignored);
            return;
        }
        // Without it a keep-alive client waits for delayed acknowledgements on every reply.
        socket.set_option(tcp::no_delay(true), ignored);
        std::make_shared<Arrival>(shared, tls, std::move(place), std::move(address),
                                  std::move(socket))
            ->Start();
    }

    static constexpr std::chrono::milliseconds kFirstRetry{50};
    static constexpr std::chrono::milliseconds kLongestRetry{1000};
    static constexpr int kDoublings = 5;
    int failedAccepts = 0;

    void Stop() {
        if (stopped) {
            return;
        }
        stopped = true;
        net::post(acceptor.get_executor(), [this] {
            beast::error_code ignored;
            acceptor.close(ignored);
            retry.cancel();
        });
        // Makes run return in each thread without waiting for open connections. The joins follow,
        // so Stop must not be called from one of these threads, such as from within the handler.
        context.stop();
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    // Declared before the context and so destroyed after it: callbacks still queued there can hold
    // Sessions that refer to this.
    Shared shared;
    net::io_context context;
    tcp::acceptor acceptor;
    net::steady_timer retry;
    ssl::context tls;
    std::vector<std::thread> threads;
    std::uint16_t port = 0;
    bool stopped = false;
};

HttpListener::HttpListener(ListenerSettings settings, Handler handler)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(handler))) {}

HttpListener::~HttpListener() {
    Stop();
}

std::uint16_t HttpListener::Port() const {
    return impl_->port;
}

void HttpListener::Stop() {
    impl_->Stop();
}

}  // namespace fairo::server
