// A real HTTP server on a loopback port that misbehaves on every path in one way, as a broken or
// hostile server would: it redirects elsewhere, trickles its reply a byte at a time, or sends a
// body that never ends. (CannedServer's Hold gives the server that accepts and never answers.)
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <variant>

#include "support/ServeOnLoopback.h"

namespace fairo::testing {

class MisbehavingServer {
  public:
    struct Redirect {
        std::string to;
    };
    // The headers at once, then one body byte every `interval` until `bytes` have gone.
    struct Trickle {
        int bytes = 0;
        std::chrono::milliseconds interval{};
    };
    // A JSON array that never closes, as fast as the client reads it.
    struct Endless {};
    using Behaviour = std::variant<Redirect, Trickle, Endless>;

    explicit MisbehavingServer(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
        auto handler = [this](const httplib::Request&, httplib::Response& response) {
            // Closing at once lets the server stop without waiting for idle connections.
            response.set_header("Connection", "close");
            std::visit([&](const auto& b) { Answer(b, response); }, behaviour_);
        };
        port_ = ServeOnLoopback(server_, thread_, handler);
    }
    MisbehavingServer(const MisbehavingServer&) = delete;
    MisbehavingServer& operator=(const MisbehavingServer&) = delete;
    ~MisbehavingServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/admin/"; }

  private:
    void Answer(const Redirect& redirect, httplib::Response& response) {
        response.set_redirect(redirect.to);
    }
    void Answer(const Trickle& trickle, httplib::Response& response) {
        response.set_chunked_content_provider(
            "application/json", [this, trickle](std::size_t sent, httplib::DataSink& sink) {
                if (stopping_ || !sink.write("0", 1))
                    return false;
                if (static_cast<int>(sent) + 1 == trickle.bytes)
                    sink.done();
                else
                    std::this_thread::sleep_for(trickle.interval);
                return true;
            });
    }
    void Answer(const Endless&, httplib::Response& response) {
        response.set_chunked_content_provider(
            "application/json", [this](std::size_t sent, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, '0');
                if (sent == 0)
                    return sink.write("[", 1);
                return !stopping_ && sink.write(chunk.data(), chunk.size());
            });
    }

    Behaviour behaviour_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};

}  // namespace fairo::testing
