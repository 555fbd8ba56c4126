// The runtime's HTTP client on libcurl. One worker thread owns a multi handle and runs every
// transfer; the main thread queues requests and gets each completion back on the main thread,
// in the frame's completion step, only while the object that started the request lives.
//
// HTTPS always verifies the server's certificate and host name; a CA file can be named for a
// development server's certificate. Plain http is accepted only for loopback addresses. Each
// kind of request has its limits (HttpLimits): a request that passes one fails like any
// transport failure. Nothing is retried: a request ends when the transfer completes or fails.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Service.h"
#include "engine/core/Weak.h"
#include "engine/net/HttpLimits.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class Runtime;
class SceneObject;

class HttpClient : public Service {
  public:
    using Completion = std::function<void(HttpResponse)>;

    explicit HttpClient(Runtime& runtime);
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    // Joins the worker: transfers still running are abandoned and their completions dropped.
    ~HttpClient() override;

    // Trusts the certificates in this PEM file instead of the system's, for later requests.
    void SetCaFile(std::filesystem::path file) { caFile_ = std::move(file); }
    const std::filesystem::path& CaFile() const { return caFile_; }
    // The limits of a kind of request, for later requests.
    void SetLimits(HttpKind kind, HttpLimits limits) { limits_[kind] = limits; }
    const HttpLimits& Limits(HttpKind kind) const { return limits_.at(kind); }

    // Sends at once; `done` runs on the main thread if `owner` still lives then.
    void Send(SceneObject& owner, HttpRequest request, Completion done);
    // A plain GET of an image address, without headers; the body holds the bytes.
    void DownloadImage(SceneObject& owner, std::string url, Completion done);

    // Requests whose transfer has not finished yet. Once it reads 0, the next frame's
    // completion step runs (or drops) every handler.
    std::size_t InFlight() const { return inFlight_.load(); }
    // Requests that living objects still wait for: sent, and their completion not run yet.
    // What a screen's busy indicator shows. Main thread only.
    std::size_t Awaited();

  private:
    class Worker;

    void ForgetAbandoned();

    std::filesystem::path caFile_;
    std::map<HttpKind, HttpLimits> limits_{
        {HttpKind::Json, {}},
        {HttpKind::Picture, {.maxReply = std::size_t{16} << 20}},
        // A stream's memory is bounded by its buffer, and it lasts as long as it is watched.
        {HttpKind::Stream, {.total = std::nullopt, .maxReply = std::size_t{1} << 40}},
    };
    // Main thread only: each request's owner, by request, until its completion runs.
    std::map<std::uint64_t, Weak<SceneObject>> awaited_;
    std::uint64_t nextRequest_ = 0;
    std::atomic<std::size_t> inFlight_{0};  // raised here, lowered by the worker
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
