#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Url.h"

namespace engine {

namespace {

// One transfer, owned by the worker from the moment it is queued.
struct Job {
    HttpRequest request;
    std::filesystem::path caFile;
    Weak<SceneObject> owner;
    HttpClient::Completion done;

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string address;
    std::string body;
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

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* job) {
    static_cast<Job*>(job)->body.append(data, size * count);
    return size * count;
}

std::string AddressWithQuery(const HttpRequest& request) {
    if (request.query.empty())
        return request.url;
    const char joiner = request.url.find('?') == std::string::npos ? '?' : '&';
    return request.url + joiner + EncodeFields(request.query);
}

}  // namespace

class HttpClient::Worker {
  public:
    Worker(MainThreadQueue& queue, std::atomic<std::size_t>& inFlight)
        : queue_(queue), inFlight_(inFlight), multi_(curl_multi_init()) {
        thread_ = std::thread([this] { Run(); });
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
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
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                CURL* easy = message->easy_handle;
                const CURLcode result = message->data.result;
                auto it = active_.find(easy);
                std::unique_ptr<Job> job = std::move(it->second);
                active_.erase(it);
                curl_multi_remove_handle(multi_, easy);
                Finish(*job, result);
            }
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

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
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
        if (job->request.method == "POST") {
            const std::string form = EncodeFields(job->request.form);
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
        if (result != CURLE_OK)
            response.error = job.errorText[0] ? job.errorText : curl_easy_strerror(result);
        else if (response.status >= 400)
            response.error = "HTTP error " + std::to_string(response.status);
        Deliver(job, std::move(response));
    }

    void Deliver(Job& job, HttpResponse response) {
        queue_.Post(std::move(job.owner), [done = std::move(job.done), response]() {
            if (done)
                done(response);
        });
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

HttpClient::~HttpClient() = default;

void HttpClient::Send(SceneObject& owner, HttpRequest request, Completion done) {
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->caFile = caFile_;
    job->owner = owner.Handle();
    job->done = std::move(done);
    ++inFlight_;
    worker_->Queue(std::move(job));
}

void HttpClient::DownloadImage(SceneObject& owner, std::string url, Completion done) {
    Send(owner, {.method = "GET", .url = std::move(url)}, std::move(done));
}

}  // namespace engine
