/*
 * Speaks the client side of the rooms' protocol over a TLS WebSocket, so that tests can send, wait
 * and drop connections. Each connection has an io_context run by one thread; calls from the test
 * are posted to it with OnThread(), and what arrives goes through Read() and Arrived() into an
 * inbox the test takes messages from. Numbered messages are kept until the server acknowledges
 * them. Session, numbering and kept messages outlive a connection, so Reconnect() followed by
 * Hello() can resume and send again what was missed.
 */
#include "RoomTestClient.h"

#include <gtest/gtest.h>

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

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "MessageInbox.h"
#include "WebSocketUpgrade.h"

namespace fairo::server::test {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace ssl = net::ssl;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using nlohmann::json;
using Socket = TlsWebSocket;

}  // namespace

struct RoomTestClient::Impl {
    Impl(std::uint16_t port, std::filesystem::path trust, std::string token)
        : port(port), tls(TrustOnly(trust)), token(std::move(token)) {}

    ~Impl() {
        // The thread's handlers use the socket and the timer, so it ends first; those two must in
        // turn go before the context they were made on.
        StopThread();
        socket.reset();
        ackTimer.reset();
    }

    // Each connection gets a context of its own, so nothing of an earlier one runs again.
    void Connect() {
        // The calling thread runs all of this, so an earlier client thread must have been stopped
        // already. The old socket and timer go before the assignment to `context` destroys what
        // they refer to.
        socket.reset();
        ackTimer.reset();
        context = std::make_unique<net::io_context>();
        ackTimer = std::make_unique<net::steady_timer>(*context);
        socket = std::make_unique<Socket>(*context, tls);
        buffer.clear();
        const int status = Upgrade(*socket, port, "/rooms", "Bearer " + token);
        ASSERT_EQ(status, 101) << "the rooms refused the upgrade";
        inbox.Reopen();
        connected = true;
        reading = true;
        // Keeps run() from returning when no operation is pending; work posted by OnThread() would
        // then never run and its caller would wait forever.
        work.emplace(net::make_work_guard(*context));
        Read();
        TickAcks();
        thread = std::thread([this] { context->run(); });
    }

    void StopThread() {
        if (!thread.joinable()) {
            return;
        }
        work.reset();
        // Operations still pending are abandoned without their handlers running. After the join
        // the caller may touch the connection's state directly.
        context->stop();
        thread.join();
    }

    // On the client's thread from here on.
    void Read() {
        socket->async_read(buffer, [this](beast::error_code error, std::size_t) {
            if (error) {
                return Closed(error);
            }
            const std::string text = beast::buffers_to_string(buffer.data());
            // async_read appends to the buffer, so a frame left in it would become the start of
            // the next one.
            buffer.consume(buffer.size());
            if (socket->got_binary()) {
                ArrivedVoice(text);
            } else {
                // With exceptions off, malformed text parses to a discarded value, which Arrived()
                // notes as a fault; a throw here would end the whole test program.
                Arrived(json::parse(text, nullptr, false));
            }
            // StopReading() therefore takes effect after the read already under way. Beast answers
            // pings during reads, so from then on the server gets no pongs either.
            if (reading) {
                Read();
            }
        });
    }

    void Arrived(const json& message) {
        if (!message.is_object()) {
            return Fault("a frame that is not a JSON object");
        }
        if (message.contains("ack")) {
            const auto ack = message["ack"].get<std::int64_t>();
            // An acknowledgement covers everything up to its number: with 5, 6 and 7 waiting, an
            // ack of 6 leaves 7.
            while (!unacknowledged.empty() && unacknowledged.front()["seq"] <= ack) {
                unacknowledged.pop_front();
            }
        }
        const std::string type = message.value("type", "");
        if (message.contains("seq")) {
            const auto seq = message["seq"].get<std::int64_t>();
            // Both gaps and repeats are faults. After 3, a 5 is noted and `received` becomes 5; a
            // late 4 is noted too, and max keeps `received` at 5.
            if (seq != received + 1) {
                Fault("seq " + std::to_string(seq) + " after " + std::to_string(received));
            }
            received = std::max(received, seq);
            // Under steady traffic this acknowledges at the latest every twenty messages;
            // TickAcks() sees to a shorter remainder.
            if (received - ackSent >= 20) {
                SendAck();
            }
        }
        // The welcome is kept apart: messages of the earlier connection may still be unread.
        if (type == "welcome") {
            return OnWelcome(message);
        }
        if (type == "ack") {
            return;
        }
        inbox.Push(message);
    }

    // A voice frame joins the messages in the order it came, as {"type": "voice", "from":
    // the actor number the server put before it, "payload": the speaker's bytes}.
    void ArrivedVoice(const std::string& frame) {
        if (frame.size() < 4) {
            return Fault("a voice frame without its speaker");
        }
        std::int64_t from = 0;
        // The number is big-endian: the bytes 0, 0, 1, 2 give 258. Without the unsigned cast a
        // byte from 0x80 up could be negative and spoil the higher bits.
        for (int i = 0; i < 4; ++i) {
            from = (from << 8) | static_cast<unsigned char>(frame[i]);
        }
        inbox.Push({{"type", "voice"}, {"from", from}, {"payload", frame.substr(4)}});
    }

    void OnWelcome(const json& welcome) {
        const std::string id = welcome["session"];
        if (!welcome["resumed"].get<bool>()) {
            // A new session: numbering starts over both ways, nothing is resent.
            unacknowledged.clear();
            nextSeq = 1;
            received = 0;
            ackSent = 0;
        } else {
            // What the server already has is dropped and the rest goes out again under its old
            // numbers: with 4, 5 and 6 waiting and an ack of 4, it is 5 and 6.
            const auto ack = welcome["ack"].get<std::int64_t>();
            while (!unacknowledged.empty() && unacknowledged.front()["seq"] <= ack) {
                unacknowledged.pop_front();
            }
            for (const json& message : unacknowledged) {
                Write(message.dump());
            }
        }
        // Hello() is woken only after the resending is queued, so what the test sends next comes
        // behind the older messages.
        std::lock_guard lock(mutex);
        session = id;
        this->welcome = welcome;
        changed.notify_all();
    }

    void Closed(beast::error_code error) {
        connected = false;
        // 0 stands for a connection that ended without a closing handshake; otherwise it is the
        // code the server gave.
        inbox.Closed(error == websocket::error::closed ? socket->reason().code : 0);
    }

    void SendNumbered(json message) {
        // Numbering and keeping happen even while disconnected: Write() then drops the frame, and
        // the copy in `unacknowledged` goes out if the session resumes. The message carries an ack
        // too, which saves a separate one.
        message["seq"] = nextSeq++;
        message["ack"] = received;
        ackSent = received;
        unacknowledged.push_back(message);
        Write(message.dump());
    }

    void SendAck() {
        ackSent = received;
        Write(json{{"type", "ack"}, {"ack", received}}.dump());
    }

    void TickAcks() {
        ackTimer->expires_after(100ms);
        ackTimer->async_wait([this](beast::error_code error) {
            if (error) {
                return;
            }
            // Nothing is acknowledged once reading has stopped, and no ack is repeated when
            // nothing new came.
            if (received > ackSent && connected && reading) {
                SendAck();
            }
            TickAcks();
        });
    }

    void Write(std::string frame, bool binary = false) {
        if (!connected) {
            return;
        }
        outbox.push_back({std::move(frame), binary});
        // Beast allows one write at a time. A frame that finds the queue empty starts the writing;
        // later ones wait for the handler in WriteNext() to reach them.
        if (outbox.size() == 1) {
            WriteNext();
        }
    }

    void WriteNext() {
        socket->text(!outbox.front().binary);
        // The buffer only refers to the string, so the frame stays at the front until its write is
        // done; adding to the back of a deque does not move it.
        socket->async_write(net::buffer(outbox.front().text),
                            [this](beast::error_code error, std::size_t) {
                                if (error) {
                                    // Numbered messages lost here are still in `unacknowledged`;
                                    // raw frames and bare acks are gone.
                                    outbox.clear();
                                    return;
                                }
                                outbox.pop_front();
                                if (!outbox.empty()) {
                                    WriteNext();
                                }
                            });
    }

    // Runs `work` on the client's thread and waits for it.
    template <class Work>
    void OnThread(Work&& work) {
        std::promise<void> done;
        // Capturing by reference works because the caller waits below until `work` has run.
        // Calling this from the client's own thread would block that thread on itself.
        net::post(*context, [&] {
            work();
            done.set_value();
        });
        done.get_future().wait();
    }

    void Fault(const std::string& what) {
        std::lock_guard lock(mutex);
        faults.push_back(what);
    }

    struct Outgoing {
        std::string text;
        bool binary;
    };

    std::uint16_t port;
    ssl::context tls;
    std::string token;
    std::unique_ptr<net::io_context> context;
    std::optional<net::executor_work_guard<net::io_context::executor_type>> work;
    std::unique_ptr<net::steady_timer> ackTimer;
    std::unique_ptr<Socket> socket;
    beast::flat_buffer buffer;
    std::thread thread;

    // The client's thread only.
    bool connected = false;
    bool reading = true;
    std::deque<Outgoing> outbox;
    std::deque<json> unacknowledged;
    std::int64_t nextSeq = 1;
    std::int64_t received = 0;
    // The highest number the server has been told of; `received` minus this is what still needs an
    // ack.
    std::int64_t ackSent = 0;

    MessageInbox inbox;
    // Guards `welcome`, `session` and `faults`, which the client's thread writes and the test's
    // thread reads.
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<json> welcome;
    std::string session;
    std::vector<std::string> faults;
};

RoomTestClient::RoomTestClient(std::uint16_t port, std::filesystem::path trust, std::string token)
    : impl_(std::make_unique<Impl>(port, std::move(trust), std::move(token))) {
    impl_->Connect();
}

RoomTestClient::~RoomTestClient() = default;

int RoomTestClient::UpgradeStatus(std::uint16_t port, const std::filesystem::path& trust,
                                  const std::string& authorization) {
    // No thread is started: the upgrade runs in the caller, and the connection ends with these
    // locals.
    net::io_context context;
    ssl::context tls = TrustOnly(trust);
    Socket socket(context, tls);
    return Upgrade(socket, port, "/rooms", authorization);
}

json RoomTestClient::Hello(const std::string& nick) {
    impl_->OnThread([&] {
        json hello = {{"type", "hello"}, {"v", 1}, {"nick", nick}};
        std::lock_guard lock(impl_->mutex);
        // A known session asks to be resumed, with the last number received so the server can tell
        // what this client still lacks.
        if (!impl_->session.empty()) {
            hello["session"] = impl_->session;
            hello["ack"] = impl_->received;
        }
        // Cleared before the hello goes out, so that the wait below cannot be satisfied by an
        // earlier connection's welcome.
        impl_->welcome.reset();
        impl_->Write(hello.dump());
    });
    std::unique_lock lock(impl_->mutex);
    // The predicate is also checked before waiting, so a welcome that came at once is not missed.
    // After 20 s the test fails and gets an empty object.
    impl_->changed.wait_for(lock, 20s, [&] { return impl_->welcome.has_value(); });
    EXPECT_TRUE(impl_->welcome) << "no welcome arrived";
    return impl_->welcome.value_or(json::object());
}

void RoomTestClient::Send(json message) {
    impl_->OnThread([&] { impl_->SendNumbered(std::move(message)); });
}

void RoomTestClient::SendRaw(std::string frame, bool binary) {
    impl_->OnThread([&] { impl_->Write(std::move(frame), binary); });
}

std::optional<json> RoomTestClient::Next(std::chrono::milliseconds wait) {
    return impl_->inbox.Next(wait);
}

json RoomTestClient::Expect(const std::string& type, std::chrono::milliseconds wait) {
    return impl_->inbox.Expect(type, wait);
}

json RoomTestClient::WaitFor(const std::string& type, std::chrono::milliseconds wait) {
    return impl_->inbox.WaitFor(type, wait);
}

bool RoomTestClient::Quiet(std::chrono::milliseconds wait) {
    return impl_->inbox.Quiet(wait);
}

std::optional<int> RoomTestClient::WaitClosed(std::chrono::milliseconds wait) {
    return impl_->inbox.WaitClosed(wait);
}

void RoomTestClient::StopReading() {
    impl_->OnThread([&] { impl_->reading = false; });
}

void RoomTestClient::Cut() {
    impl_->OnThread([&] {
        // Closing the TCP socket beneath TLS and WebSocket sends no close frame, so the server
        // sees a lost connection and not a departure. The pending read fails, which is what ends
        // WaitClosed().
        auto& socket = beast::get_lowest_layer(*impl_->socket).socket();
        beast::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    });
    WaitClosed();
}

void RoomTestClient::Reconnect() {
    impl_->StopThread();
    // Frames left over belong to the old connection. If they stayed, Write() would never find the
    // queue empty and would start no write on the new one.
    impl_->outbox.clear();
    impl_->Connect();
}

void RoomTestClient::ReconnectTo(std::uint16_t port) {
    // The port is read when connecting, on this same thread, so no hand-over is needed.
    impl_->port = port;
    Reconnect();
}

void RoomTestClient::Close() {
    impl_->OnThread([&] {
        // The handler has nothing to do: the pending read ends with the closing handshake and
        // reports it to the inbox.
        impl_->socket->async_close(websocket::close_code::normal, [](beast::error_code) {});
    });
    WaitClosed();
}

std::string RoomTestClient::Session() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->session;
}

std::vector<std::string> RoomTestClient::Faults() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->faults;
}

}  // namespace fairo::server::test
