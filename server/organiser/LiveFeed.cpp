/*
 * Sends one shared view to many open feeds from a single thread. Open returns a reply whose stream
 * callback hands the sink to Join, which queues it under the mutex; Run takes the queue over,
 * refreshes the message and writes it out. The mutex covers just the queue and the stop flag:
 * readers, message and seen version belong to the thread until Stop has joined it.
 */
#include "organiser/LiveFeed.h"

#include <algorithm>

namespace fairo::server {

namespace {

// How long the browser waits before it reconnects a feed that ended.
constexpr std::string_view kRetry = "retry: 2000\n\n";

}  // namespace

LiveFeed::LiveFeed(std::string event, std::function<std::int64_t(Database&)> version,
                   std::function<std::string(Database&)> view, ReadConnections& reads, LogSink log,
                   FeedSettings settings)
    : event_(std::move(event)),
      version_(std::move(version)),
      view_(std::move(view)),
      reads_(reads),
      log_(std::move(log)),
      settings_(settings),
      thread_([this] { Run(); }) {}

LiveFeed::~LiveFeed() {
    Stop();
}

HttpResponse LiveFeed::Open() {
    HttpResponse response{200, "", "text/event-stream"};
    // nginx would otherwise hold the events back in its buffer.
    response.headers.emplace_back("X-Accel-Buffering", "no");
    response.stream = [this](std::shared_ptr<StreamSink> sink) {
        Join(std::move(sink));
    };
    return response;
}

void LiveFeed::Join(std::shared_ptr<StreamSink> sink) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            arriving_.push_back(std::move(sink));
            wake_.notify_one();
            return;
        }
    }
    // Reached once the feed is stopping: nobody would serve this sink, so it is closed at once,
    // outside the lock.
    sink->Close();
}

void LiveFeed::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        stopping_ = true;
        wake_.notify_one();
    }
    // After the join no thread uses readers_, and Join adds nothing once stopping_ is set, so the
    // lists can be emptied without the lock.
    thread_.join();
    for (Reader& reader : readers_) {
        reader.sink->Close();
    }
    readers_.clear();
    for (auto& sink : arriving_) {
        sink->Close();
    }
    arriving_.clear();
}

bool LiveFeed::Refresh(bool& changed) {
    try {
        const std::int64_t version = reads_.With(version_);
        changed = version != seenVersion_;
        if (changed) {
            message_ = "event: " + event_ + "\ndata: " + reads_.With(view_) + "\n\n";
            // Set after the view was read, so a failed read leaves the old version in place and
            // the next poll tries again.
            seenVersion_ = version;
        }
        return true;
    } catch (const std::exception& error) {
        log_(std::string("the live feed could not read the data: ") + error.what());
        return false;
    }
}

void LiveFeed::Run() {
    auto lastWrite = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, settings_.poll, [this] { return stopping_ || !arriving_.empty(); });
        if (stopping_) {
            break;
        }
        auto arriving = std::move(arriving_);
        arriving_.clear();
        if (readers_.empty() && arriving.empty()) {
            continue;
        }
        // Database reads and sink writes run unlocked, so Join and Stop need not wait for them.
        lock.unlock();

        bool changed = false;
        const bool read = Refresh(changed);
        const auto now = std::chrono::steady_clock::now();
        const bool beat = now - lastWrite >= settings_.heartbeat;
        if ((read && changed) || beat) {
            // A line starting with a colon is a comment to the browser. It also goes out when
            // reading failed and a heartbeat is due.
            const std::string text = read && changed ? message_ : ": still here\n\n";
            std::erase_if(readers_, [&](Reader& reader) { return !reader.sink->Write(text); });
            lastWrite = now;
        }
        // Newcomers join after the broadcast, so they do not get the same message twice.
        for (auto& sink : arriving) {
            if (sink->Write(std::string(kRetry) + message_)) {
                readers_.push_back({std::move(sink), now + settings_.lifetime});
            }
        }
        std::erase_if(readers_, [&](Reader& reader) {
            if (now < reader.until) {
                return false;
            }
            reader.sink->Close();
            return true;
        });
        lock.lock();
    }
}

}  // namespace fairo::server
