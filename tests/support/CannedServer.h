// A real HTTP server on a loopback port that answers every path with a canned reply, as the
// event server would, and records what arrived. Replies can be held back until released, to
// let a test act while a request is in flight.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/ServeOnLoopback.h"

namespace fairo::testing {

struct Received {
    std::string method{};
    std::string path{};
    // Form fields of a POST or query parameters of a GET, decoded.
    std::multimap<std::string, std::string> params{};
    bool hasAuthorization = false;
    std::string authorization;
    std::string contentType;
};

struct CannedReply {
    int status = 200;
    std::string body;
};

class CannedServer {
  public:
    CannedServer() {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        };
        port_ = ServeOnLoopback(server_, thread_, handler);
    }
    CannedServer(const CannedServer&) = delete;
    CannedServer& operator=(const CannedServer&) = delete;
    ~CannedServer() {
        Release();
        server_.stop();
        thread_.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/admin/"; }

    // The reply for a path below the base ("api/login"); other paths get 404 with no body.
    void Reply(const std::string& endpoint, int status, std::string body) {
        std::lock_guard lock(mutex_);
        replies_["/admin/" + endpoint] = {status, std::move(body)};
    }
    // Replies wait until Release.
    void Hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
            heldEndpoints_.clear();
        }
        released_.notify_all();
    }
    // Only this endpoint's replies wait, until released, so that a test can order replies.
    void Hold(const std::string& endpoint) {
        std::lock_guard lock(mutex_);
        heldEndpoints_.insert("/admin/" + endpoint);
    }
    void Release(const std::string& endpoint) {
        {
            std::lock_guard lock(mutex_);
            heldEndpoints_.erase("/admin/" + endpoint);
        }
        released_.notify_all();
    }

    std::vector<Received> Requests() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    Received Last() const {
        std::lock_guard lock(mutex_);
        return received_.empty() ? Received{} : received_.back();
    }

  private:
    void Answer(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        Received r{.method = request.method,
                   .path = request.path,
                   .hasAuthorization = request.has_header("Authorization"),
                   .authorization = request.get_header_value("Authorization"),
                   .contentType = request.get_header_value("Content-Type")};
        for (const auto& [name, value] : request.params) r.params.emplace(name, value);
        received_.push_back(std::move(r));
        released_.wait(lock, [&] { return !holding_ && !heldEndpoints_.contains(request.path); });
        auto it = replies_.find(request.path);
        const CannedReply reply = it == replies_.end() ? CannedReply{404, ""} : it->second;
        response.status = reply.status;
        // Closing at once lets the server stop without waiting for idle connections.
        response.set_header("Connection", "close");
        if (!reply.body.empty())
            response.set_content(reply.body, "application/json");
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool holding_ = false;
    std::set<std::string> heldEndpoints_;
    std::map<std::string, CannedReply> replies_;
    std::vector<Received> received_;
};

}  // namespace fairo::testing
