/*
 * Serves one client's WebSocket: incoming frames become calls on the room service, and queued
 * output is written back one frame at a time. Start accepts the upgrade and begins a loop of Read,
 * OnRead and Handle, which opens the session on hello and passes later messages to RoomService.
 * Output waits in the control queue, the voice queue or the session, and Pump picks the next frame
 * whenever no write is running. Wake, Close and SendVoice post to the stream's executor, because
 * the queues and flags have no lock and rely on its handlers running one at a time. CloseWith
 * starts a close from this side, and Finish ends the connection when accepting or reading fails.
 */
#include "rooms/RoomConnection.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <deque>
#include <limits>

#include "http/WebSocketKeepAlive.h"
#include "rooms/RoomProtocol.h"
#include "rooms/VoiceRelay.h"

namespace fairo::server {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using SteadyClock = std::chrono::steady_clock;

// Messages a client may send: refilled at a steady rate, holding at most a burst.
class MessageBudget {
  public:
    // Starts full, so a new connection may send a whole burst at once.
    MessageBudget(double perSecond, double burst)
        : perSecond_(perSecond), burst_(burst), tokens_(burst), last_(SteadyClock::now()) {}

    bool Take() {
        const auto now = SteadyClock::now();
        // Tokens are fractional and refill by elapsed time, with no timer. At 10 a second, an
        // empty budget holds 2.5 after 250 ms: two calls pass, and the third finds 0.5 and fails.
        // That half is kept towards the next token.
        tokens_ = std::min(
            burst_, tokens_ + perSecond_ * std::chrono::duration<double>(now - last_).count());
        last_ = now;
        if (tokens_ < 1) {
            return false;
        }
        tokens_ -= 1;
        return true;
    }

  private:
    double perSecond_;
    double burst_;
    double tokens_;
    SteadyClock::time_point last_;
};

template <class Stream>
class RoomConnection : public SessionLink,
                       public std::enable_shared_from_this<RoomConnection<Stream>> {
  public:
    RoomConnection(RoomService& rooms, Stream&& stream, UpgradeRequest request,
                   std::int64_t account, ConnectionPlace place)
        : place_(std::move(place)),
          rooms_(rooms),
          settings_(rooms.Settings()),
          ws_(std::move(stream)),
          request_(std::move(request)),
          account_(account),
          ackTimer_(ws_.get_executor()),
          budget_(settings_.messagesPerSecond, settings_.messageBurst),
          voiceBudget_(settings_.voiceFramesPerSecond, settings_.voiceFrameBurst),
          voice_(settings_.voiceQueueFrames) {}

    // Separate from the constructor because shared_from_this needs a shared_ptr that already owns
    // the object. Each handler captures one, which is what keeps the connection alive between
    // operations.
    void Start() {
        KeepAlive(ws_, settings_.pingTimeout);
        // The connection measures messages itself (OnRead), so Beast never fails one.
        ws_.read_message_max(0);
        ws_.async_accept(request_, [self = this->shared_from_this()](beast::error_code error) {
            if (error) {
                return self->Finish(error);
            }
            self->Read();
        });
    }

    void Wake() override {
        // Many wakes before the posted handler runs collapse into one post. The flag is cleared
        // before Pump, so a wake that arrives while Pump is looking posts again and its frame is
        // not left waiting.
        if (!wakePosted_.exchange(true)) {
            net::post(ws_.get_executor(), [self = this->shared_from_this()] {
                self->wakePosted_ = false;
                self->Pump();
            });
        }
    }

    void Close(int code) override {
        net::post(ws_.get_executor(),
                  [self = this->shared_from_this(), code] { self->CloseWith(code); });
    }

    void SendVoice(Body frame) override {
        net::post(ws_.get_executor(),
                  [self = this->shared_from_this(), frame = std::move(frame)]() mutable {
                      // Queued on the executor, since Pump takes from the same queue there.
                      self->voice_.Push(std::move(frame));
                      self->Pump();
                  });
    }

  private:
    void Read() {
        ws_.async_read_some(buffer_, settings_.frameLimit,
                            [self = this->shared_from_this()](
                                beast::error_code error, std::size_t) { self->OnRead(error); });
    }

    // A message arrives in parts; one that grows past the hard limit closes the connection
    // before it takes more memory. While closing, whatever still comes is dropped.
    void OnRead(beast::error_code error) {
        if (error) {
            return Finish(error);
        }
        if (closing_) {
            // Reading goes on while closing so that Beast still handles the peer's control frames
            // and the loop still ends in Finish.
            buffer_.consume(buffer_.size());
            return Read();
        }
        if (!ws_.is_message_done()) {
            // Checked between parts, and a part adds at most frameLimit bytes, so the buffer stays
            // within hardFrameLimit plus frameLimit. A message over frameLimit that completes
            // before this check trips is left to Handle, which refuses it by size.
            if (buffer_.size() > settings_.hardFrameLimit) {
                buffer_.consume(buffer_.size());
                CloseWith(kCloseTooBig);
            }
            return Read();
        }
        const bool text = ws_.got_text();
        std::string frame = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        // One large message would otherwise leave its memory with the connection for as long as it
        // stays open.
        if (buffer_.capacity() > settings_.frameLimit) {
            buffer_.shrink_to_fit();
        }
        Handle(frame, text);
        Read();
    }

    void Handle(const std::string& frame, bool text) {
        if (!text) {
            return HandleVoice(frame);
        }
        // Taken before any other check, so oversized, malformed, duplicate and ack messages cost a
        // token as well.
        const bool withinBudget = budget_.Take();
        if (frame.size() > settings_.frameLimit) {
            return Refuse(
                {"too_big",
                 "a message is at most " + std::to_string(settings_.frameLimit) + " bytes",
                 std::nullopt});
        }
        auto decoded = DecodeClientMessage(frame, settings_);
        if (auto* error = std::get_if<ProtocolError>(&decoded)) {
            // A malformed message whose seq could be read still counts as received under that
            // number, and its error goes out through the session.
            if (session_ && error->seq) {
                session_->Receive(*error->seq);
            }
            return Refuse(*error);
        }
        ClientMessage& message = std::get<ClientMessage>(decoded);
        if (!session_) {
            if (message.type != ClientType::Hello) {
                return Refuse({"bad_args", "the first message is hello", message.seq});
            }
            std::string welcome;
            session_ = rooms_.Hello(account_, message, this->shared_from_this(), welcome);
            // The welcome goes through control_, which Pump empties first, so it precedes any
            // numbered frame the session already holds.
            control_.push_back(std::move(welcome));
            return Pump();
        }
        if (message.ack) {
            session_->Acknowledge(*message.ack);
        }
        // A bare ack carries no seq of its own, so it is finished before the seq check and is not
        // acknowledged in turn.
        if (message.type == ClientType::Ack) {
            if (!withinBudget) {
                Refuse({"rate", "too many messages", std::nullopt});
            }
            return;
        }
        if (!message.seq) {
            return Refuse({"bad_args", "\"seq\" is required", std::nullopt});
        }
        // A repeated number is neither applied nor refused again. This comes before the budget
        // result is used, so a resend over budget causes no second error.
        if (session_->Receive(*message.seq) == PlayerSession::Arrival::Duplicate) {
            return;
        }
        if (!withinBudget) {
            Refuse({"rate", "too many messages", message.seq});
        } else {
            rooms_.Handle(session_, message, frame);
        }
        // A message refused for rate is acknowledged too: its number was received, and the refusal
        // is its answer.
        AcknowledgeSoon();
    }

    // A binary frame is voice: relayed to the room's others, never numbered or kept, and
    // measured against limits of its own rather than the messages'.
    void HandleVoice(const std::string& frame) {
        if (!session_) {
            return Refuse({"bad_args", "the first message is hello", std::nullopt});
        }
        if (frame.empty() || frame.size() > settings_.voiceFrameLimit) {
            return Refuse(
                {"too_big",
                 "a voice frame is 1 to " + std::to_string(settings_.voiceFrameLimit) + " bytes",
                 std::nullopt});
        }
        // Taken after the size check, so a frame refused for its size costs no voice token.
        if (!voiceBudget_.Take()) {
            return Refuse({"rate", "too many voice frames", std::nullopt});
        }
        rooms_.Voice(session_, frame);
    }

    // Before hello there is no session to number an error: it goes out alone, and the
    // connection closes.
    void Refuse(const ProtocolError& error) {
        // With a session the error goes through it and the connection stays open.
        if (session_) {
            return session_->Refuse(error);
        }
        control_.push_back(encode::Error(error));
        CloseWith(kClosePolicy);
    }

    void AcknowledgeSoon() {
        // With ackEvery at 10 and 20 last acknowledged, receiving 30 gives 10 and asks for an ack
        // now; receiving 29 leaves it to the timer.
        if (session_->LastReceived() - lastAckSent_ >= settings_.ackEvery) {
            ackDue_ = true;
            return Pump();
        }
        // A running timer is left alone. Setting it anew for each message would let a steady
        // stream push the ack back again and again.
        if (ackTimerSet_) {
            return;
        }
        ackTimerSet_ = true;
        ackTimer_.expires_after(settings_.ackInterval);
        ackTimer_.async_wait([self = this->shared_from_this()](beast::error_code error) {
            self->ackTimerSet_ = false;
            // A numbered frame written in the meantime may have carried the ack already, in which
            // case nothing is due.
            if (!error && self->session_ && self->session_->LastReceived() > self->lastAckSent_) {
                self->ackDue_ = true;
                self->Pump();
            }
        });
    }

    // Writes one frame at a time: control frames (welcome, a lone error) first, then voice
    // (it is worth nothing late), then the session's numbered frames in order, then a lone
    // ack when one is due.
    void Pump() {
        if (writing_ || finished_) {
            return;
        }
        std::int64_t ack = 0;
        // While closing, the session may write only up to the number noted by CloseWith. If that
        // was 12, frame 12 still goes out and 13 does not.
        const std::int64_t upTo =
            closing_ ? closeAfterSeq_ : std::numeric_limits<std::int64_t>::max();
        bool voice = false;
        if (!control_.empty()) {
            frame_ = std::move(control_.front());
            control_.pop_front();
        } else if (!closing_ && voice_.Pop(frame_)) {
            // Picks the binary opcode below; the other frames are text.
            voice = true;
        } else if (session_ && session_->NextFrame(frame_, ack, upTo)) {
            // Each numbered frame carries an ack, so a lone one that was due is no longer needed.
            lastAckSent_ = ack;
            ackDue_ = false;
        } else if (ackDue_ && !closing_) {
            lastAckSent_ = session_->LastReceived();
            frame_ = encode::Ack(lastAckSent_);
            ackDue_ = false;
        } else {
            // Reached when nothing is left to write, so the close frame follows the last error.
            // closeSent_ keeps later pumps from sending a second one.
            if (closing_ && !closeSent_) {
                SendClose();
            }
            return;
        }
        // Beast allows one write at a time and does not copy the buffer, so frame_ must stay
        // untouched until the handler clears this flag. A failed write stops the pumping but does
        // not call Finish; that is left to the read loop.
        writing_ = true;
        ws_.text(!voice);
        ws_.async_write(net::buffer(frame_),
                        [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                            self->writing_ = false;
                            if (!error) {
                                self->Pump();
                            }
                        });
    }

    // A close for abuse ends the session and first writes what is due (the errors); a
    // takeover or a slow receiver is closed at once, and hard when a write is stuck behind a
    // full socket, its seat left to the service.
    void CloseWith(int code) {
        if (closing_ || finished_) {
            return;
        }
        closing_ = true;
        closeCode_ = code;
        if (code != kCloseTakenOver && code != kCloseTooSlow) {
            // Noted after the refusal that led here was queued, so the error is within the limit.
            // Without a session the limit is 0 and the control queue alone is written.
            closeAfterSeq_ = session_ ? session_->LastSeq() : 0;
            if (session_) {
                rooms_.Closed(session_, this);
            }
        } else if (writing_) {
            beast::error_code ignored;
            // Closing the socket makes the stuck write complete with an error. No close frame is
            // sent on this path.
            beast::get_lowest_layer(ws_).socket().close(ignored);
            return;
        }
        Pump();
    }

    void SendClose() {
        closeSent_ = true;
        ws_.async_close(websocket::close_reason(static_cast<std::uint16_t>(closeCode_)),
                        [self = this->shared_from_this()](beast::error_code) {});
    }

    // The first call decides and later ones return. If this side began the close, CloseWith has
    // already dealt with the service, so nothing is reported twice. Otherwise a close handshake
    // from the client counts as leaving, and any other error as a lost connection, reported as
    // Dropped.
    void Finish(beast::error_code error) {
        if (finished_) {
            return;
        }
        finished_ = true;
        // The pending wait completes with an error, so its handler asks for no ack and releases
        // its hold on the connection.
        ackTimer_.cancel();
        if (!session_ || closing_) {
            return;
        }
        if (error == websocket::error::closed) {
            rooms_.Closed(session_, this);
        } else {
            rooms_.Dropped(session_, this);
        }
    }

    // Declared first and so destroyed last: the place is given up after the stream is gone. The
    // order below matters as well, since the timer takes its executor from ws_ and the budgets and
    // voice queue read settings_.
    ConnectionPlace place_;
    RoomService& rooms_;
    const RoomSettings& settings_;
    websocket::stream<Stream> ws_;
    UpgradeRequest request_;
    const std::int64_t account_;
    net::steady_timer ackTimer_;
    MessageBudget budget_;
    MessageBudget voiceBudget_;
    VoiceQueue voice_;
    beast::flat_buffer buffer_;
    // Null until hello; Handle, HandleVoice and Refuse use that to tell the first message from
    // later ones.
    std::shared_ptr<PlayerSession> session_;

    std::deque<std::string> control_;
    std::string frame_;
    std::atomic<bool> wakePosted_ = false;
    bool writing_ = false;
    bool ackDue_ = false;
    bool ackTimerSet_ = false;
    std::int64_t lastAckSent_ = 0;
    bool closing_ = false;
    bool closeSent_ = false;
    bool finished_ = false;
    int closeCode_ = 0;
    std::int64_t closeAfterSeq_ = 0;
};

template <class Stream>
void Serve(RoomService& rooms, Stream stream, UpgradeRequest request, std::int64_t account,
           ConnectionPlace place) {
    // No owner is kept here: the handlers' captured pointers hold the connection, and it is
    // destroyed when the last of them is gone.
    std::make_shared<RoomConnection<Stream>>(rooms, std::move(stream), std::move(request), account,
                                             std::move(place))
        ->Start();
}

}  // namespace

// Both overloads run the same template, for a plain stream here and a TLS stream below, so a
// change to the protocol covers both.
void ServeRoomConnection(RoomService& rooms, beast::tcp_stream stream, UpgradeRequest request,
                         std::int64_t account, ConnectionPlace place) {
    Serve(rooms, std::move(stream), std::move(request), account, std::move(place));
}

void ServeRoomConnection(RoomService& rooms, beast::ssl_stream<beast::tcp_stream> stream,
                         UpgradeRequest request, std::int64_t account, ConnectionPlace place) {
    Serve(rooms, std::move(stream), std::move(request), account, std::move(place));
}

}  // namespace fairo::server
