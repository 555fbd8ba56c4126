/*
 * Runs one chat client over a WebSocket, plain or TLS: accepts the upgrade, greets the client,
 * then reads one message at a time and hands decoded requests to the chat service. Outgoing lines
 * pass through a single queue that Pump writes one by one. The state has no lock; completion
 * handlers run on the stream's executor, and Deliver posts there to join them. A connection ends
 * either politely, through CloseWith and a drained queue, or at once through Finish.
 */
#include "chat/ChatConnection.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>

#include "chat/ChatProtocol.h"
#include "chat/SlidingWindow.h"
#include "http/WebSocketKeepAlive.h"
#include "rooms/SessionLink.h"

namespace fairo::server {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// Each pending operation's handler holds a shared pointer to the connection, which keeps it alive
// until the last handler is done.
template <class Stream>
class ChatConnection : public ChatMember,
                       public std::enable_shared_from_this<ChatConnection<Stream>> {
  public:
    ChatConnection(ChatService& chat, Stream&& stream, UpgradeRequest request,
                   ChatIdentity identity, ConnectionPlace place)
        : ChatMember(identity.account, std::move(identity.name)),
          place_(std::move(place)),
          chat_(chat),
          settings_(chat.Settings()),
          ws_(std::move(stream)),
          request_(std::move(request)) {}

    void Start() {
        KeepAlive(ws_, settings_.pingTimeout);
        // Beast closes the connection (1009) on a longer message before it takes more memory.
        ws_.read_message_max(settings_.frameLimit);
        ws_.async_accept(request_, [self = this->shared_from_this()](beast::error_code error) {
            if (error) {
                return self->Finish();
            }
            // Queued before the first read starts, so the welcome goes out ahead of the answer to
            // any client message.
            self->Queue(std::make_shared<const std::string>(
                encode::ChatWelcome(self->Account(), self->Name())));
            self->Read();
        });
    }

    // May be called from another thread, so it touches no member state itself and leaves the
    // queueing to the executor.
    void Deliver(Body body) override {
        net::post(ws_.get_executor(),
                  [self = this->shared_from_this(), body = std::move(body)] { self->Queue(body); });
    }

  private:
    void Read() {
        ws_.async_read(buffer_,
                       [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                           if (error) {
                               return self->Finish();
                           }
                           const bool text = self->ws_.got_text();
                           const std::string frame = beast::buffers_to_string(self->buffer_.data());
                           // Emptied before the next read, which would otherwise append its
                           // message to this one.
                           self->buffer_.consume(self->buffer_.size());
                           self->Handle(frame, text);
                           // Reading goes on while the connection closes: Handle drops those
                           // frames, and the read's eventual error leads to Finish.
                           self->Read();
                       });
    }

    void Handle(const std::string& frame, bool text) {
        if (closing_) {
            return;
        }
        // Checked before recording, so a message refused for its rate does not use up the window,
        // though it does count as an error. With a limit of 5, the sixth message within a second
        // is refused.
        if (messages_.Count() >= static_cast<std::size_t>(settings_.messagesPerSecond)) {
            Queue(std::make_shared<const std::string>(
                encode::ChatRefusal({"rate", "too many messages", {}})));
            // Refused comes after Queue here and below, because it may set closing_, after which
            // Queue drops what it is given.
            return Refused();
        }
        messages_.Record();
        if (!text) {
            Queue(std::make_shared<const std::string>(encode::ChatRefusal(
                {"bad_json", "a message is one JSON object in a text frame", {}})));
            return Refused();
        }
        auto decoded = DecodeChatRequest(frame, settings_);
        if (const auto* error = std::get_if<ChatError>(&decoded)) {
            Queue(std::make_shared<const std::string>(encode::ChatRefusal(*error)));
            return Refused();
        }
        // A false from the service counts towards the same error limit as a malformed message.
        if (!chat_.Handle(this->shared_from_this(), std::get<ChatRequest>(decoded))) {
            Refused();
        }
    }

    // Too many refusals within the window close the connection (policy violation), after the
    // errors already due.
    void Refused() {
        errors_.Record();
        // The current refusal is already recorded, so with a limit of 3 the third one within the
        // window closes the connection.
        if (errors_.Count() >= static_cast<std::size_t>(settings_.errorLimit)) {
            CloseWith(kClosePolicy);
        }
    }

    void Queue(Body body) {
        if (finished_ || closing_) {
            return;
        }
        // Counts the message being written as well as those waiting; its bytes are taken off only
        // when the write completes. With a limit of 1000, 900 bytes outstanding and a new line of
        // 200 cut the connection.
        queuedBytes_ += body->size();
        outbox_.push_back(std::move(body));
        if (queuedBytes_ > settings_.sendQueueBytes) {
            // A receiver this far behind is cut at once; its lines wait in the history.
            beast::error_code ignored;
            beast::get_lowest_layer(ws_).socket().close(ignored);
            return Finish();
        }
        Pump();
    }

    // Starts at most one write, since a Beast stream allows only one at a time. Each completed
    // write calls it again, so the queue drains in order.
    void Pump() {
        if (writing_ || finished_) {
            return;
        }
        if (outbox_.empty()) {
            // The close frame waits for an empty queue, so refusals already queued reach the
            // client first. closeSent_ keeps a later call from sending a second one.
            if (closing_ && !closeSent_) {
                closeSent_ = true;
                ws_.async_close(websocket::close_reason(static_cast<std::uint16_t>(closeCode_)),
                                [self = this->shared_from_this()](beast::error_code) {});
            }
            return;
        }
        writing_ = true;
        ws_.text(true);
        // The buffer only points at the message's bytes, so the body stays at the front of the
        // queue until the handler removes it.
        ws_.async_write(net::buffer(*outbox_.front()),
                        [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                            self->writing_ = false;
                            self->queuedBytes_ -= self->outbox_.front()->size();
                            self->outbox_.pop_front();
                            if (error) {
                                return self->Finish();
                            }
                            self->Pump();
                        });
    }

    // Begins a polite close: nothing more is queued or handled, and the service is told at once,
    // without waiting for the remaining writes. Finish reports the same member to Gone again when
    // the connection ends.
    void CloseWith(int code) {
        if (closing_ || finished_) {
            return;
        }
        closing_ = true;
        closeCode_ = code;
        chat_.Gone(*this);
        Pump();
    }

    // Failed accepts, reads and writes and an overfull queue all end here, sometimes several for
    // one connection; the flag lets only the first go on.
    void Finish() {
        if (finished_) {
            return;
        }
        finished_ = true;
        chat_.Gone(*this);
    }

    ConnectionPlace place_;
    ChatService& chat_;
    const ChatSettings& settings_;
    websocket::stream<Stream> ws_;
    UpgradeRequest request_;
    beast::flat_buffer buffer_;

    std::deque<Body> outbox_;
    std::size_t queuedBytes_ = 0;
    SlidingWindow messages_{std::chrono::seconds(1)};
    // Built from settings_, so it must stay declared after it: members are initialised in the
    // order of declaration.
    SlidingWindow errors_{settings_.errorWindow};
    bool writing_ = false;
    bool closing_ = false;
    bool closeSent_ = false;
    bool finished_ = false;
    int closeCode_ = 0;
};

template <class Stream>
void Serve(ChatService& chat, Stream stream, UpgradeRequest request, ChatIdentity identity,
           ConnectionPlace place) {
    // Start is a separate step because shared_from_this works only once a shared pointer owns the
    // object. That pointer is gone after this statement, and the pending accept keeps the
    // connection alive.
    std::make_shared<ChatConnection<Stream>>(chat, std::move(stream), std::move(request),
                                             std::move(identity), std::move(place))
        ->Start();
}

}  // namespace

// The two overloads differ only in the stream type, which picks the instance of the template for
// plain or TLS connections.
void ServeChatConnection(ChatService& chat, beast::tcp_stream stream, UpgradeRequest request,
                         ChatIdentity identity, ConnectionPlace place) {
    Serve(chat, std::move(stream), std::move(request), std::move(identity), std::move(place));
}

void ServeChatConnection(ChatService& chat, beast::ssl_stream<beast::tcp_stream> stream,
                         UpgradeRequest request, ChatIdentity identity, ConnectionPlace place) {
    Serve(chat, std::move(stream), std::move(request), std::move(identity), std::move(place));
}

}  // namespace fairo::server
