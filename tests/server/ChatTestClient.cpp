/*
 * Runs one WebSocket connection on a background thread while the test's thread reaches it through
 * posted work and the inbox. The constructor upgrades first, then queues the first read, starts
 * the thread and takes the welcome off the inbox before returning. Incoming frames pass from the
 * socket through the buffer and the JSON parser into the inbox, where the waiting methods find
 * them. Outgoing frames are posted to that thread and leave through the outbox one at a time.
 */
#include "ChatTestClient.h"

#include <gtest/gtest.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>
#include <future>
#include <thread>

#include "MessageInbox.h"
#include "WebSocketUpgrade.h"

namespace fairo::server::test {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using nlohmann::json;

struct ChatTestClient::Impl {
    Impl(std::uint16_t port, const std::filesystem::path& trust)
        : tls(TrustOnly(trust)), socket(context, tls), port(port) {}

    ~Impl() {
        // The pending read would keep run() going, so the context is stopped as well. The join
        // must finish before the members go, since handlers use them; after a refused upgrade
        // there is no thread to join.
        work.reset();
        context.stop();
        if (thread.joinable()) {
            thread.join();
        }
    }

    // On the client's thread from here on.
    void Read() {
        socket.async_read(buffer, [this](beast::error_code error, std::size_t) {
            if (error) {
                // Only a close handshake carries a code; other failures count as 0. No further
                // read is queued, so the loop ends here.
                return inbox.Closed(error == websocket::error::closed ? socket.reason().code : 0);
            }
            inbox.Push(json::parse(beast::buffers_to_string(buffer.data())));
            // Reads append to the buffer, so without this the next parse would see two messages
            // run together.
            buffer.consume(buffer.size());
            Read();
        });
    }

    void Write(std::string frame, bool binary) {
        outbox.push_back({std::move(frame), binary});
        // A frame stays at the front until its write completes, so a size of 1 means nothing is in
        // flight. Beast allows one write at a time: a second frame makes the size 2 and waits for
        // the handler.
        if (outbox.size() == 1) {
            WriteNext();
        }
    }

    void WriteNext() {
        socket.text(!outbox.front().binary);
        // The buffer only points at the text, which must stay put until the handler runs;
        // push_back on a deque leaves existing elements where they are.
        socket.async_write(net::buffer(outbox.front().text),
                           [this](beast::error_code error, std::size_t) {
                               if (error) {
                                   outbox.clear();
                                   return;
                               }
                               outbox.pop_front();
                               if (!outbox.empty()) {
                                   WriteNext();
                               }
                           });
    }

    struct Outgoing {
        std::string text;
        bool binary;
    };

    net::io_context context;
    net::ssl::context tls;
    TlsWebSocket socket;
    std::uint16_t port;
    beast::flat_buffer buffer;
    std::optional<net::executor_work_guard<net::io_context::executor_type>> work;
    std::thread thread;
    std::deque<Outgoing> outbox;  // the client's thread only

    MessageInbox inbox;
    json welcome;
};

ChatTestClient::ChatTestClient(std::uint16_t port, const std::filesystem::path& trust,
                               const std::string& token)
    : impl_(std::make_unique<Impl>(port, trust)) {
    const int status = Upgrade(impl_->socket, port, "/chat", "Bearer " + token);
    EXPECT_EQ(status, 101) << "the chat refused the upgrade";
    if (status != 101) {
        return;
    }
    // Keeps run() going after the read loop ends, so a send after the server has closed still gets
    // its handler run and does not wait forever.
    impl_->work.emplace(net::make_work_guard(impl_->context));
    impl_->Read();
    impl_->thread = std::thread([this] { impl_->context.run(); });
    impl_->welcome = Expect("welcome");
}

ChatTestClient::~ChatTestClient() = default;

int ChatTestClient::UpgradeStatus(std::uint16_t port, const std::filesystem::path& trust,
                                  const std::string& authorization) {
    net::io_context context;
    net::ssl::context tls = TrustOnly(trust);
    TlsWebSocket socket(context, tls);
    return Upgrade(socket, port, "/chat", authorization);
}

const json& ChatTestClient::Welcome() const {
    return impl_->welcome;
}

void ChatTestClient::Send(const json& message) {
    SendRaw(message.dump());
}

void ChatTestClient::SendRaw(std::string frame, bool binary) {
    std::promise<void> posted;
    net::post(impl_->context, [&] {
        impl_->Write(std::move(frame), binary);
        posted.set_value();
    });
    // The handler captures locals by reference, so they must outlive it. Returning means the frame
    // is queued, not that it was sent. Needs the running thread, hence a successful upgrade.
    posted.get_future().wait();
}

json ChatTestClient::Subscribe(const std::string& channel) {
    Send({{"type", "subscribe"}, {"channel", channel}});
    // Takes the next message whatever it is, so read earlier ones before subscribing.
    return Expect("subscribed");
}

void ChatTestClient::Publish(const std::string& channel, const std::string& text) {
    Send({{"type", "publish"}, {"channel", channel}, {"text", text}});
}

std::optional<json> ChatTestClient::Next(std::chrono::milliseconds wait) {
    return impl_->inbox.Next(wait);
}

json ChatTestClient::Expect(const std::string& type, std::chrono::milliseconds wait) {
    return impl_->inbox.Expect(type, wait);
}

bool ChatTestClient::Quiet(std::chrono::milliseconds wait) {
    return impl_->inbox.Quiet(wait);
}

std::optional<int> ChatTestClient::WaitClosed(std::chrono::milliseconds wait) {
    return impl_->inbox.WaitClosed(wait);
}

}  // namespace fairo::server::test
