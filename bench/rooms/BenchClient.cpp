/*
 * Drives one WebSocket connection for load tests and measures one-way latency by putting the send
 * time inside each message. The public methods only post work to the connection's strand, where
 * its queue, counters and handlers run one at a time. After Open, a read loop passes text to
 * Receive and binary frames to ReceiveVoice, which subtract the carried time from the arrival
 * time. Results leave the strand through the owner's atomic counters and its mutex-guarded latency
 * list.
 */
#include "BenchClient.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <deque>
#include <future>

namespace fairo::bench {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// A monotonic clock keeps differences free of system time adjustments, but its readings compare
// only within one machine, so sender and receiver must share it.
std::int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::atomic<bool> BenchClient::recording{false};

// Pending handlers hold shared pointers to this, so it lives until the last of them finishes. Its
// members carry no locks because they are used on the strand once the connection is opened.
struct BenchClient::Connection : std::enable_shared_from_this<Connection> {
    Connection(asio::io_context& io, Protocol protocol, BenchClient& owner)
        : ws(asio::make_strand(io)),
          ackTimer(ws.get_executor()),
          protocol(protocol),
          owner(&owner) {}

    websocket::stream<beast::tcp_stream> ws;
    asio::steady_timer ackTimer;
    Protocol protocol;
    BenchClient* owner;  // cleared on the strand before the client goes
    beast::flat_buffer buffer;
    struct Outgoing {
        std::string bytes;
        bool binary;
    };
    std::deque<Outgoing> outbox;
    std::function<void()> ready;
    std::uint64_t nextSeq = 1;
    std::uint64_t received = 0;
    std::uint64_t acked = 0;
    std::uint16_t voiceCounter = 0;
    bool open = true;

    // Beast allows one write in flight at a time. A size of 1 after the push means nothing was
    // being sent, so the chain starts here; otherwise the running write's handler picks up the
    // entry.
    void Write(std::string text, bool binary = false) {
        outbox.push_back({std::move(text), binary});
        if (outbox.size() == 1)
            WriteNext();
    }

    void WriteNext() {
        ws.text(!outbox.front().binary);
        // The buffer refers to the front entry's bytes without copying them, so that entry is
        // popped only on completion. Appending to a deque does not move it meanwhile.
        ws.async_write(asio::buffer(outbox.front().bytes),
                       [self = shared_from_this()](beast::error_code ec, std::size_t) {
                           // A failed write ends the chain with its entry still queued, so later
                           // messages are queued but not sent.
                           if (ec)
                               return;
                           self->outbox.pop_front();
                           if (!self->outbox.empty())
                               self->WriteNext();
                       });
    }

    // A numbered message of the room service: its members, after our seq and ack.
    void Numbered(const std::string& members) {
        // The request carries the acknowledgement itself, which spares the next tick a separate
        // one. With 7 received, the third request starts {"seq":3,"ack":7,
        acked = received;
        Write("{\"seq\":" + std::to_string(nextSeq++) + ",\"ack\":" + std::to_string(received) +
              "," + members + "}");
    }

    void SendAck() {
        acked = received;
        Write("{\"type\":\"ack\",\"ack\":" + std::to_string(received) + "}");
    }

    void TickAcks() {
        ackTimer.expires_after(std::chrono::milliseconds(100));
        ackTimer.async_wait([self = shared_from_this()](beast::error_code ec) {
            // Cancelling cannot recall a wait that has already expired and queued its handler, so
            // `open` is checked as well as the error.
            if (ec || !self->open)
                return;
            if (self->received > self->acked)
                self->SendAck();
            self->TickAcks();
        });
    }

    void ReadNext() {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            // A closed or failed connection ends both the read loop and the ack timer, which
            // releases their shared pointers.
            if (ec) {
                self->open = false;
                self->ackTimer.cancel();
                return;
            }
            if (self->ws.got_binary())
                self->ReceiveVoice(beast::buffers_to_string(self->buffer.data()));
            else
                self->Receive(beast::buffers_to_string(self->buffer.data()));
            // Reads append to the buffer, so without this the next message would arrive glued to
            // the previous one.
            self->buffer.consume(self->buffer.size());
            self->ReadNext();
        });
    }

    // Reads only the fields the bench needs, by their text, the same way for both servers,
    // so that the clients cost little next to what they measure.
    void Receive(const std::string& text) {
        // Taken before any parsing, so that the client's own work is not counted as latency.
        const std::int64_t now = NowNanos();
        if (!owner)
            return;
        const std::string_view type = TextAfter(text, "\"type\":\"");
        if (protocol == Protocol::Rooms) {
            if (type == "welcome") {
                TickAcks();
                // Exchanging before the call makes `ready` run at most once. It runs on the
                // strand, so it must not destroy the client, whose destructor waits for that same
                // strand.
                if (ready)
                    std::exchange(ready, nullptr)();
                return;
            }
            // NumberAfter gives 0 for a message without a number, which is then left out of the
            // acknowledgement count.
            if (const std::int64_t seq = NumberAfter(text, "\"seq\":"); seq > 0) {
                received = std::max(received, static_cast<std::uint64_t>(seq));
                // Acknowledged as the app's client does: on its requests, at the 100 ms tick,
                // and at once only past 1,000 unacknowledged.
                if (received - acked >= 1000)
                    SendAck();
            }
            if (type == "joined")
                ++owner->joined;
            if (type == "join_failed" || type == "error")
                ++owner->refusals;
        }
        if (type != "rpc")
            return;
        ++owner->delivered;
        if (!recording)
            return;
        // The stamp is a quoted string, perhaps padded with x; parsing stops at the first
        // non-digit, so "5000000xx" reads as 5000000. Arriving at 5250000, that call is noted as
        // 250 microseconds.
        Note(now - NumberAfter(text, "\"v\":\""));
    }

    // A relayed voice frame: the speaker's actor number (4 bytes), the frame counter (2), then
    // the send time (8, in the machine's order).
    void ReceiveVoice(const std::string& frame) {
        const std::int64_t now = NowNanos();
        // 14 bytes are the 4 + 2 + 8 of the header; a shorter frame has no complete send time.
        if (!owner || frame.size() < 14)
            return;
        ++owner->delivered;
        if (!recording)
            return;
        std::int64_t sent = 0;
        // Copied rather than cast, since offset 6 is not aligned for a 64-bit integer.
        std::memcpy(&sent, frame.data() + 6, sizeof(sent));
        Note(now - sent);
    }

    void Note(std::int64_t nanos) {
        // TakeLatencies may run on another thread, and the strand does not cover it.
        std::lock_guard lock(owner->latencyMutex_);
        owner->latencies_.push_back(static_cast<std::uint32_t>(nanos / 1000));
    }

    // Returns the text from the first occurrence of the key up to the next quote, or empty if the
    // key is absent. The result points into `text` and must not outlive it.
    static std::string_view TextAfter(std::string_view text, std::string_view key) {
        const auto at = text.find(key);
        if (at == std::string_view::npos)
            return {};
        const auto begin = at + key.size();
        return text.substr(begin, text.find('"', begin) - begin);
    }

    static std::int64_t NumberAfter(std::string_view text, std::string_view key) {
        const auto at = text.find(key);
        if (at == std::string_view::npos)
            return 0;
        std::int64_t value = 0;
        std::from_chars(text.data() + at + key.size(), text.data() + text.size(), value);
        return value;
    }
};

BenchClient::BenchClient(asio::io_context& io, Protocol protocol)
    : connection_(std::make_shared<Connection>(io, protocol, *this)) {}

BenchClient::~BenchClient() {
    // The connection may outlive this object in its pending handlers.
    std::promise<void> cleared;
    // Waiting for this handler guarantees that no later one reaches the owner. The io_context must
    // therefore be running on another thread, or the wait never ends.
    asio::post(connection_->ws.get_executor(), [c = connection_, &cleared] {
        c->owner = nullptr;
        c->ready = nullptr;
        cleared.set_value();
    });
    cleared.get_future().wait();
}

void BenchClient::Open(std::uint16_t port, const std::string& target, const std::string& token,
                       std::function<void()> ready) {
    auto c = connection_;
    asio::post(c->ws.get_executor(), [c, port, target, token, ready = std::move(ready)]() mutable {
        c->ready = std::move(ready);
        beast::get_lowest_layer(c->ws).async_connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"), port),
            [c, port, target, token](beast::error_code ec) {
                // After a failed connect or handshake `ready` is not called, so a caller waiting
                // for it needs its own time limit.
                if (ec)
                    return;
                // Without this, small messages could be held back to be merged, and the delay
                // would show up as latency.
                beast::get_lowest_layer(c->ws).socket().set_option(tcp::no_delay(true));
                c->ws.set_option(
                    websocket::stream_base::decorator([token](websocket::request_type& request) {
                        request.set(http::field::authorization, "Bearer " + token);
                    }));
                c->ws.text(true);
                c->ws.async_handshake("127.0.0.1:" + std::to_string(port), target,
                                      [c](beast::error_code ec) {
                                          if (ec)
                                              return;
                                          c->ReadNext();
                                          // The room service needs a hello, and `ready` waits for
                                          // its welcome in Receive; the relay has no session, so
                                          // the handshake is enough.
                                          if (c->protocol == Protocol::Rooms)
                                              c->Write(R"({"type":"hello","v":1,"nick":"bench"})");
                                          else if (c->ready)
                                              std::exchange(c->ready, nullptr)();
                                      });
            });
    });
}

void BenchClient::Request(const std::string& members) {
    asio::post(connection_->ws.get_executor(),
               [c = connection_, members] { c->Numbered(members); });
}

void BenchClient::SendStamped(std::size_t argumentBytes) {
    asio::post(connection_->ws.get_executor(), [c = connection_, argumentBytes] {
        // Stamped on the strand just before queuing, so time spent behind earlier writes in the
        // outbox counts as latency.
        std::string stamp = std::to_string(NowNanos());
        // The larger size is used so that padding never cuts digits: a 15-digit stamp stays whole
        // for 0 bytes and gains 49 x's for 64.
        stamp.resize(std::max(stamp.size(), argumentBytes), 'x');
        const std::string call =
            R"("type":"rpc","method":"B","target":"others","args":[{"t":"s","v":")" + stamp +
            "\"}]";
        if (c->protocol == Protocol::Rooms)
            c->Numbered(call);
        else
            c->Write("{" + call + "}");
    });
}

void BenchClient::SendStampedVoice(std::size_t bytes) {
    asio::post(connection_->ws.get_executor(), [c = connection_, bytes] {
        std::string frame(std::max<std::size_t>(bytes, 10), 'v');
        const std::int64_t now = NowNanos();
        // High byte first: counter 258 is sent as 1, 2. After 65,535 the counter wraps to 0.
        frame[0] = static_cast<char>(c->voiceCounter >> 8);
        frame[1] = static_cast<char>(c->voiceCounter & 0xff);
        ++c->voiceCounter;
        std::memcpy(frame.data() + 2, &now, sizeof(now));
        c->Write(std::move(frame), true);
    });
}

void BenchClient::Close() {
    asio::post(connection_->ws.get_executor(), [c = connection_] {
        // Cleared before the cancel, so a tick already queued does not start the timer again.
        c->open = false;
        c->ackTimer.cancel();
        c->ws.async_close(websocket::close_code::normal, [c](beast::error_code) {});
    });
}

std::vector<std::uint32_t> BenchClient::TakeLatencies() {
    std::lock_guard lock(latencyMutex_);
    // Hands over the list and leaves an empty one, so each latency is returned once.
    return std::exchange(latencies_, {});
}

}  // namespace fairo::bench
