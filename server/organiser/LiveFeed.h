// A live view for the organisers' page as server-sent events, the same on every instance: the
// feed's thread reads a version of the data once a second (the newest score's id: one indexed
// read, shared by every open feed of this instance, whatever their number) and, when it has
// moved, reads the view once and sends it to every open feed. A new feed gets the view at once;
// a quiet one a comment now and then, so that proxies keep it open. A feed lasts a few minutes,
// after which the browser reconnects by itself, so a session that has ended stops being served.
// There is no other channel between instances: the database is the feed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Log.h"
#include "db/ReadConnections.h"
#include "http/HttpResponse.h"
#include "organiser/OrganiserSettings.h"

namespace fairo::server {

class LiveFeed {
  public:
    // `version` answers a number that changes whenever the view would; `view` the view as one
    // line of text (JSON), sent as the data of an event named `event`.
    LiveFeed(std::string event, std::function<std::int64_t(Database&)> version,
             std::function<std::string(Database&)> view, ReadConnections& reads, LogSink log,
             FeedSettings settings);
    ~LiveFeed();
    LiveFeed(const LiveFeed&) = delete;
    LiveFeed& operator=(const LiveFeed&) = delete;

    // The reply that opens a feed; its sink joins the feed once the header has gone out.
    HttpResponse Open();
    // Ends every feed and the thread.
    void Stop();

  private:
    struct Reader {
        std::shared_ptr<StreamSink> sink;
        std::chrono::steady_clock::time_point until;
    };

    void Join(std::shared_ptr<StreamSink> sink);
    void Run();
    // Reads the version, and the view when the version moved; false when the read failed.
    bool Refresh(bool& changed);

    std::string event_;
    std::function<std::int64_t(Database&)> version_;
    std::function<std::string(Database&)> view_;
    ReadConnections& reads_;
    LogSink log_;
    FeedSettings settings_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<StreamSink>> arriving_;
    bool stopping_ = false;

    // The feed thread's own.
    std::vector<Reader> readers_;
    std::int64_t seenVersion_ = -1;
    std::string message_;
    std::thread thread_;
};

}  // namespace fairo::server
