/*
 * Keeps one chat connection at a time on a worker thread and passes its events to the main
 * thread's queue. Begin ends the earlier link, checks the address, sets up TLS if needed, resolves
 * the host and opens the WebSocket; then waiting requests go out and ReadNext reads message after
 * message. A failure goes through Finish, which cuts the link and delivers Disconnected.
 * Connection state is touched only by work on the worker's thread, so it has no lock, and
 * generation_ tells callbacks of a replaced link to do nothing.
 */
#include "engine/net/ChatClient.h"

#include <deque>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/net/ChatCodec.h"
#include "engine/net/NetWorker.h"
#include "engine/net/WebSocketLink.h"

namespace engine {

namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

// The WebSocket close code for a policy violation; Dropped reports it as "closed" rather than
// "connection lost".
constexpr std::uint16_t kPolicyViolation = 1008;
// Room for a subscription's whole history of long lines.
constexpr std::size_t kLargestMessage = 1024 * 1024;

}  // namespace

// Everything below runs on the worker's thread, except the constructor, the destructor and the
// three entry points, which only post work to it.
class ChatClient::Worker {
  public:
    explicit Worker(MainThreadQueue& queue) : events_(queue) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        // Posted rather than called, because the link and resolver belong to the worker's thread.
        // Join follows while the members that Stop uses still exist.
        io_.Post([this] { Stop(); });
        io_.Join();
    }

    void Open(Weak<SceneObject> owner, ChatConnection connection, std::filesystem::path caFile,
              std::weak_ptr<Handler> handler) {
        io_.Post([this, owner = std::move(owner), connection = std::move(connection),
                  caFile = std::move(caFile), handler = std::move(handler)]() mutable {
            Begin(std::move(owner), std::move(connection), caFile, std::move(handler));
        });
    }

    void Send(ChatRequest request) {
        io_.Post([this, request = std::move(request)] {
            // closed_ starts true, so a request made before the first Open or after a close is
            // dropped. One made right after Open is kept, as its task is posted behind Begin.
            if (closed_)
                return;
            if (open_)
                link_->Write(EncodeChatRequest(request));
            else
                waiting_.push_back(EncodeChatRequest(request));
        });
    }

    void Close() {
        io_.Post([this] {
            // Set before the link closes, so that Dropped takes the end as wanted and reports no
            // event.
            closed_ = true;
            waiting_.clear();
            resolver_.cancel();
            // An open link gets an orderly close; one still resolving or connecting is cut at
            // once.
            if (link_ && open_)
                link_->Close();
            else
                Stop();
        });
    }

  private:
    void Begin(Weak<SceneObject> owner, ChatConnection connection,
               const std::filesystem::path& caFile, std::weak_ptr<Handler> handler) {
        // Must come first: it makes the old link's callbacks stale before the state they share is
        // reused.
        Stop();
        // Done before the first check that can fail, so that even a refused address is reported to
        // the new handler.
        events_.Reset(std::move(owner), std::move(handler));
        closed_ = false;
        waiting_.clear();
        auto parsed = ParseWebSocketAddress(connection.url, "chat service");
        if (auto* refusal = std::get_if<std::string>(&parsed))
            return Finish(*refusal);
        const auto address = std::get<WebSocketAddress>(parsed);
        // The link is given a pointer to this context, so it is replaced only after Stop has
        // released the previous link.
        tls_.reset();
        if (address.secure) {
            tls_.emplace(ssl::context::tls_client);
            if (!TrustCertificates(*tls_, caFile))
                return Finish("The trusted certificates could not be read");
        }
        link_ = WebSocketLink::Make(io_.Context(), tls_ ? &*tls_ : nullptr, address,
                                    {{"Authorization", "Bearer " + connection.token},
                                     {"App-Id", connection.appId},
                                     {"App-Version", connection.appVersion}},
                                    kLargestMessage);
        const auto generation = generation_;
        link_->failed = [this, generation](error_code) {
            if (generation == generation_)
                Dropped();
        };
        resolver_.async_resolve(
            address.host, address.port,
            [this, generation](error_code ec, tcp::resolver::results_type endpoints) {
                // A cancelled lookup still calls back, with an error. Testing the generation
                // before the error keeps a replaced connection from reporting Disconnected or
                // ending its successor.
                if (generation != generation_)
                    return;
                if (ec)
                    return Finish("The chat service could not be reached");
                link_->Open(endpoints, [this, generation](error_code ec, unsigned status) {
                    if (generation != generation_)
                        return;
                    // A declined upgrade is an error too, so it is tested before the general case,
                    // while the HTTP status can still be named.
                    if (WebSocketLink::UpgradeDeclined(ec))
                        return Finish("The chat service refused the connection (" +
                                      std::to_string(status) + ")");
                    if (ec)
                        return Finish("The chat service could not be reached");
                    // Opening and emptying the queue happen in one callback on the worker's
                    // thread, so no later Send can overtake the waiting requests.
                    open_ = true;
                    for (std::string& text : waiting_) link_->Write(std::move(text));
                    waiting_.clear();
                    ReadNext(generation);
                });
            });
    }

    // Ends the current connection at once, without a close frame and without events.
    void Stop() {
        // Bumped before anything is cancelled, so callbacks set off by the cancelling already find
        // themselves stale.
        ++generation_;
        resolver_.cancel();
        if (link_)
            link_->Cut();
        link_.reset();
        open_ = false;
    }

    void ReadNext(std::uint64_t generation) {
        link_->Read([this, generation](error_code ec, std::string text) {
            if (generation != generation_)
                return;
            if (ec)
                return Dropped();
            // A message that does not decode is skipped and reading goes on.
            if (auto event = DecodeChatEvent(text))
                Deliver(std::move(*event));
            // The next read starts only after this message is handled, so one read is pending at a
            // time and events keep their order.
            if (generation == generation_ && link_)
                ReadNext(generation);
        });
    }

    void Dropped() {
        // Read before Stop or Finish runs, since both release the link that holds the code.
        const std::uint16_t code = link_ ? link_->CloseCode() : 0;
        if (closed_)
            return Stop();
        Finish(code == kPolicyViolation ? "closed" : "connection lost");
    }

    void Finish(const std::string& reason) {
        Stop();
        // From here Send drops requests until the next Begin; there is no automatic reconnect.
        closed_ = true;
        Deliver(chat_event::Disconnected{reason});
    }

    void Deliver(ChatEvent event) { events_.Deliver(std::move(event)); }

    // First: the members below live on its context.
    IoThread io_;
    MainThreadEvents<ChatEvent> events_;
    tcp::resolver resolver_{io_.Context()};
    std::optional<ssl::context> tls_;
    std::shared_ptr<WebSocketLink> link_;
    // Bumped whenever a link is replaced: handlers of an older one do nothing.
    std::uint64_t generation_ = 0;

    std::deque<std::string> waiting_;  // requests made before the connection opened
    bool open_ = false;
    bool closed_ = true;
};

ChatClient::ChatClient(Runtime& runtime) : queue_(runtime.GetMainThreadQueue()) {}

ChatClient::~ChatClient() = default;

void ChatClient::Connect(SceneObject& owner, ChatConnection connection, Handler handler) {
    if (!worker_)
        worker_ = std::make_unique<Worker>(queue_);
    // The worker gets only a weak reference, so a new Connect lets the previous handler expire.
    handler_ = std::make_shared<Handler>(std::move(handler));
    worker_->Open(owner.Handle(), std::move(connection), caFile_, handler_);
}

void ChatClient::Send(ChatRequest request) {
    if (worker_)
        worker_->Send(std::move(request));
}

void ChatClient::Disconnect() {
    // Released here at once, without waiting for the worker to close the link, so the worker's
    // weak reference expires first.
    handler_.reset();
    if (worker_)
        worker_->Close();
}

}  // namespace engine
