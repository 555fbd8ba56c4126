/*
 * Runs HTTP requests on a worker thread and brings the outcomes back through the runtime's
 * main-thread queue. Send wraps a request in a Job and hands it over; the worker's loop starts it,
 * drives libcurl, ends what has finished or gone quiet, and posts the response. A Job has one
 * owner at a time: the incoming list, then the active map, then End on its way out. The two
 * threads share the incoming list and the stop flag under a mutex and the in-flight count as an
 * atomic, while the table of awaited requests belongs to the main thread.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Url.h"

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

// What the screen shows when a transfer fails; the transfer's own words go to the detail.
constexpr const char* kNoAnswer = "The server did not answer. Try again.";
constexpr const char* kUntrusted = "The server's certificate could not be verified";
constexpr const char* kUnreachable = "The server could not be reached";
constexpr const char* kBrokenExchange = "The connection to the server failed";
constexpr const char* kRedirected = "The server answered from somewhere else";
constexpr const char* kTooLarge = "The server's reply was too large";

// One transfer, owned by the worker from the moment it is queued.
struct Job {
    HttpRequest request;
    HttpLimits limits;
    std::filesystem::path caFile;
    Weak<SceneObject> owner;
    HttpClient::Completion done;

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string address;
    std::string body;
    std::size_t received = 0;  // header and body bytes
    bool tooLarge = false;
    SteadyClock::time_point lastArrival{};
    // libcurl holds a raw pointer to this buffer while the handle lives, and one to the Job for
    // the callbacks, so a Job must stay at one place in memory.
    char errorText[CURL_ERROR_SIZE] = {};

    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job() {
        curl_slist_free_all(headers);
        if (easy)
            curl_easy_cleanup(easy);
    }
};

// Counts bytes that arrived against the reply's limit; false once the reply has passed it.
bool Arrived(Job& job, std::size_t bytes) {
    job.lastArrival = SteadyClock::now();
    job.received += bytes;
    // A reply of exactly maxReply bytes still passes: with a limit of 1,048,576, byte 1,048,577
    // sets the flag and ends the transfer.
    job.tooLarge = job.received > job.limits.maxReply;
    return !job.tooLarge;
}

// Returning fewer bytes than given makes libcurl end the transfer with a write error.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* job) {
    Job& j = *static_cast<Job*>(job);
    if (!Arrived(j, size * count))
        return 0;
    j.body.append(data, size * count);
    return size * count;
}

std::size_t CountHeader(char*, std::size_t size, std::size_t count, void* job) {
    return Arrived(*static_cast<Job*>(job), size * count) ? size * count : 0;
}

// The connect limit, the limit on the whole exchange and the worker's silence limit share the
// timeout code, and so one sentence; the response's detail tells them apart.
std::string PlainError(CURLcode result) {
    switch (result) {
        case CURLE_OPERATION_TIMEDOUT:
            return kNoAnswer;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return kUntrusted;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            return kUnreachable;
        default:
            return kBrokenExchange;
    }
}

// Scheme and host only: a redirect's address may repeat the query, which can hold a password.
std::string Origin(const char* url) {
    return UrlScheme(url) + "://" + UrlHost(url);
}

// Fields are added to a query that the address already has: /list?page=2 gets them after '&',
// /list after '?'.
std::string AddressWithQuery(const HttpRequest& request) {
    if (request.query.empty())
        return request.url;
    const char joiner = request.url.find('?') == std::string::npos ? '?' : '&';
    return request.url + joiner + EncodeFields(request.query);
}

}  // namespace

// Once the thread runs, only it uses the multi handle, except for curl_multi_wakeup, which libcurl
// allows from other threads, and the destructor's cleanup after the join.
class HttpClient::Worker {
  public:
    Worker(MainThreadQueue& queue, std::atomic<std::size_t>& inFlight)
        : queue_(queue), inFlight_(inFlight), multi_(curl_multi_init()) {
        thread_ = std::thread([this] { Run(); });
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // The transfers are touched only after the join, when the worker no longer uses them. Handles
    // leave the multi handle before clear() destroys their jobs, and the multi handle goes last.
    // Jobs still queued or active get no completion.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [easy, job] : active_) curl_multi_remove_handle(multi_, easy);
        active_.clear();
        curl_multi_cleanup(multi_);
    }

    // A wakeup sent while the worker is not polling makes its next poll return at once, so a job
    // added just after the swap in Run does not wait the poll out.
    void Queue(std::unique_ptr<Job> job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }

  private:
    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Job>> fresh;
            {
                std::lock_guard lock(mutex_);
                if (stopping_)
                    return;
                fresh.swap(incoming_);
            }
            for (auto& job : fresh) Begin(std::move(job));
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            // End removes the handle, which makes the message invalid, so both of its fields are
            // read before the call.
            while (CURLMsg* message = curl_multi_info_read(multi_, &left))
                if (message->msg == CURLMSG_DONE)
                    End(message->easy_handle, message->data.result);
            EndSilentTransfers();
            curl_multi_poll(multi_, nullptr, 0, MillisecondsToNextSilence(), nullptr);
        }
    }

    // libcurl's own limits cover the connection and the whole exchange; this one, a transfer
    // that has gone quiet, is the worker's.
    void EndSilentTransfers() {
        const SteadyClock::time_point now = SteadyClock::now();
        // Collected first because End erases from active_, which would invalidate the iterator of
        // this loop.
        std::vector<CURL*> silent;
        for (const auto& [easy, job] : active_)
            if (now - job->lastArrival >= job->limits.idle)
                silent.push_back(easy);
        for (CURL* easy : silent) {
            Job& job = *active_.at(easy);
            std::snprintf(job.errorText, sizeof job.errorText, "No byte arrived for %lld ms",
                          static_cast<long long>(job.limits.idle.count()));
            End(easy, CURLE_OPERATION_TIMEDOUT);
        }
    }

    // The poll wakes for libcurl's own timers too; this bounds it by the next silence limit.
    int MillisecondsToNextSilence() const {
        // The wait is at most a second. A transfer with a 30,000 ms limit whose last byte came
        // 29,400 ms ago shortens it to 600. Rounding up avoids waking just short of the limit with
        // nothing to end, and a limit already passed gives 0, not a negative wait.
        auto wait = std::chrono::milliseconds(1000);
        const SteadyClock::time_point now = SteadyClock::now();
        for (const auto& [easy, job] : active_)
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(
                                      job->lastArrival + job->limits.idle - now));
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
    }

    // The handle must be in active_. The job is moved out of the map so that it outlives the
    // erase: Finish still reads its handle, and the job is destroyed on return, after the handle
    // has left the multi handle.
    void End(CURL* easy, CURLcode result) {
        auto it = active_.find(easy);
        std::unique_ptr<Job> job = std::move(it->second);
        active_.erase(it);
        curl_multi_remove_handle(multi_, easy);
        Finish(*job, result);
    }

    // A refused address, or a handle that could not be made, is delivered as a failure at once and
    // never enters active_, so End is not involved.
    void Begin(std::unique_ptr<Job> job) {
        const std::string refusal = AddressRefusal(job->request.url);
        job->easy = refusal.empty() ? curl_easy_init() : nullptr;
        if (!job->easy) {
            Deliver(*job, {.error = refusal.empty() ? "Could not start the transfer" : refusal});
            return;
        }
        CURL* easy = job->easy;
        job->address = AddressWithQuery(job->request);
        curl_easy_setopt(easy, CURLOPT_URL, job->address.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!job->caFile.empty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, job->caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorText);
        const HttpLimits& limits = job->limits;
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(limits.connect.count()));
        if (limits.total)
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total->count()));
        // Refuses a reply whose announced length is over the limit before reading it.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxReply));
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, CountHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, job.get());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
        // The silence clock starts here and so covers connecting too; left at its default, the
        // time could count as a long silence at the first check.
        job->lastArrival = SteadyClock::now();
        if (job->request.method == "POST") {
            const std::string form = EncodeFields(job->request.form);
            // The size comes first because COPYPOSTFIELDS copies that many bytes when it is set;
            // the copy is needed as the form is a local that ends with this block.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form.c_str());
            job->headers =
                curl_slist_append(job->headers, "Content-Type: application/x-www-form-urlencoded");
        } else if (job->request.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, job->request.method.c_str());
        }
        for (const auto& [name, value] : job->request.headers)
            job->headers = curl_slist_append(job->headers, (name + ": " + value).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headers);
        curl_multi_add_handle(multi_, easy);
        active_.emplace(easy, std::move(job));
    }

    void Finish(Job& job, CURLcode result) {
        HttpResponse response;
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(job.body);
        // Tested before the plain result, because a callback that stops the transfer shows up as a
        // write error and would be reported as a broken connection. The partial body is dropped.
        if (job.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.error = kTooLarge;
            response.detail = "More than " + std::to_string(job.limits.maxReply) + " bytes";
            response.body.clear();
        } else if (result != CURLE_OK) {
            response.error = PlainError(result);
            response.detail = job.errorText[0] ? job.errorText : curl_easy_strerror(result);
        } else if (response.status >= 300 && response.status < 400) {
            // Redirects are not followed: the app talks to the one server it was given.
            response.error = kRedirected;
            response.detail = "HTTP " + std::to_string(response.status);
            char* location = nullptr;
            curl_easy_getinfo(job.easy, CURLINFO_REDIRECT_URL, &location);
            if (location)
                response.detail += " to " + Origin(location);
        } else if (response.status >= 400) {
            // The body is kept, so the handler can still read what the server said about the
            // error.
            response.error = "HTTP error " + std::to_string(response.status);
        }
        Deliver(job, std::move(response));
    }

    void Deliver(Job& job, HttpResponse response) {
        queue_.Post(std::move(job.owner), [done = std::move(job.done), response]() {
            if (done)
                done(response);
        });
        // Lowered only after the post, so whoever reads 0 knows that the completions are already
        // in the queue.
        --inFlight_;
    }

    MainThreadQueue& queue_;
    std::atomic<std::size_t>& inFlight_;
    CURLM* multi_;
    std::map<CURL*, std::unique_ptr<Job>> active_;  // worker thread only
    std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> incoming_;
    bool stopping_ = false;
    std::thread thread_;
};

HttpClient::HttpClient(Runtime& runtime) {
    // Not thread-safe in libcurl, so done once for every runtime of the process.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::make_unique<Worker>(runtime.GetMainThreadQueue(), inFlight_);
}

// Defined here because deleting the Worker needs its full type. worker_ is the last member and so
// is destroyed first, joining the thread while inFlight_, which it lowers, still exists.
HttpClient::~HttpClient() = default;

void HttpClient::Send(SceneObject& owner, HttpRequest request, Completion done) {
    const std::uint64_t id = nextRequest_++;
    ForgetAbandoned();
    awaited_.emplace(id, owner.Handle());
    auto job = std::make_unique<Job>();
    // Read before the request is moved from. The limits and the CA file are copied into the job,
    // so later changes do not reach it.
    job->limits = Limits(request.kind);
    job->request = std::move(request);
    job->caFile = caFile_;
    job->owner = owner.Handle();
    // The id is forgotten before the handler runs, so a handler that asks Awaited() does not count
    // its own request, but does count one it has just sent.
    job->done = [this, id, done = std::move(done)](HttpResponse response) {
        awaited_.erase(id);
        if (done)
            done(std::move(response));
    };
    // Raised before queueing: the worker may finish a refused request at once, and lowering an
    // unsigned count from 0 would wrap it.
    ++inFlight_;
    worker_->Queue(std::move(job));
}

std::size_t HttpClient::Awaited() {
    ForgetAbandoned();
    return awaited_.size();
}

void HttpClient::ForgetAbandoned() {
    // The completion of a request whose owner has gone is dropped: no one waits for it.
    std::erase_if(awaited_, [](const auto& entry) { return entry.second.Empty(); });
}

void HttpClient::DownloadImage(SceneObject& owner, std::string url, Completion done) {
    Send(owner, {.method = "GET", .url = std::move(url), .kind = HttpKind::Picture},
         std::move(done));
}

}  // namespace engine
