/*
 * Accepts WebSocket connections on loopback and passes each message to the other connections of
 * the same path. An accepted socket becomes a Member, which reads the upgrade request, looks up
 * the Group of its target, completes the handshake and then loops reading, posting each message to
 * the other members' outboxes. A connection's handlers run on its own strand, so its buffer and
 * outbox need no lock; the map of groups and each group's member list are shared between threads
 * and are locked.
 */
#include "RelayServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fairo::bench {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class Member;

// The members of each path, under one lock per path.
struct Group {
    std::mutex mutex;
    std::vector<std::shared_ptr<Member>> members;
};

// Pending handlers capture self and the group holds another reference, so a member lives until it
// has left its group and its last handler is done.
class Member : public std::enable_shared_from_this<Member> {
  public:
    Member(tcp::socket socket, std::map<std::string, Group>& groups, std::mutex& groupsMutex)
        : ws_(std::move(socket)), groups_(groups), groupsMutex_(groupsMutex) {}

    void Start() {
        http::async_read(ws_.next_layer(), buffer_, request_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (!ec)
                                 self->Accept();
                         });
    }

    // From any thread: queued on this member's strand.
    void Send(std::shared_ptr<const std::string> text) {
        asio::post(ws_.get_executor(), [self = shared_from_this(), text = std::move(text)] {
            self->outbox_.push_back(text);
            // Beast allows one async_write at a time per stream. A size of 1 means no write was
            // under way; a second text makes it 2 and waits for WriteNext's handler.
            if (self->outbox_.size() == 1)
                self->WriteNext();
        });
    }

  private:
    void Accept() {
        {
            std::lock_guard lock(groupsMutex_);
            // std::map never moves its elements, so this pointer stays valid after groupsMutex_ is
            // released and while other paths are added.
            group_ = &groups_[std::string(request_.target())];
        }
        ws_.async_accept(request_, [self = shared_from_this()](beast::error_code ec) {
            if (ec)
                return;
            {
                std::lock_guard lock(self->group_->mutex);
                self->group_->members.push_back(self);
            }
            self->ReadNext();
        });
    }

    void ReadNext() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec)
                return self->Leave();
            auto text =
                std::make_shared<const std::string>(beast::buffers_to_string(self->buffer_.data()));
            self->buffer_.consume(self->buffer_.size());
            std::vector<std::shared_ptr<Member>> others;
            {
                // The list is copied so that the lock is not held while sending; the copied
                // pointers keep a member alive that leaves meanwhile.
                std::lock_guard lock(self->group_->mutex);
                others = self->group_->members;
            }
            for (const auto& other : others)
                if (other != self)
                    other->Send(text);
            self->ReadNext();
        });
    }

    void WriteNext() {
        ws_.text(true);
        ws_.async_write(asio::buffer(*outbox_.front()),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
                            // The unsent text stays in front, so the outbox never returns to size
                            // 1 and later Sends start no write.
                            if (ec)
                                return;
                            self->outbox_.pop_front();
                            if (!self->outbox_.empty())
                                self->WriteNext();
                        });
    }

    void Leave() {
        std::lock_guard lock(group_->mutex);
        std::erase(group_->members, shared_from_this());
    }

    websocket::stream<beast::tcp_stream> ws_;
    std::map<std::string, Group>& groups_;
    std::mutex& groupsMutex_;
    Group* group_ = nullptr;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    std::deque<std::shared_ptr<const std::string>> outbox_;
};

}  // namespace

struct RelayServer::State {
    // Declared first and so destroyed last: the acceptor and the members' sockets depend on it.
    asio::io_context io;
    // Port 0 lets the system choose a free port, which Port() reads back.
    tcp::acceptor acceptor{io, {asio::ip::make_address("127.0.0.1"), 0}};
    std::mutex groupsMutex;
    std::map<std::string, Group> groups;
    std::vector<std::thread> threads;

    void AcceptNext() {
        acceptor.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket s) {
            if (ec)
                return;
            s.set_option(tcp::no_delay(true));
            std::make_shared<Member>(std::move(s), groups, groupsMutex)->Start();
            AcceptNext();
        });
    }
};

RelayServer::RelayServer(int threads) : state_(std::make_unique<State>()) {
    // Accepting starts before the threads because io.run() returns at once when it has no work.
    state_->AcceptNext();
    for (int i = 0; i < threads; ++i) state_->threads.emplace_back([this] { state_->io.run(); });
}

RelayServer::~RelayServer() {
    state_->io.stop();
    for (auto& thread : state_->threads) thread.join();
}

std::uint16_t RelayServer::Port() const {
    return state_->acceptor.local_endpoint().port();
}

}  // namespace fairo::bench
