// What the organisers' page depends on beyond the data: how long its sessions last, how its
// live feeds run and how large an upload may be. Tests shorten them.
#pragma once

#include <chrono>
#include <cstddef>

#include "organiser/MediaProbe.h"
#include "store/OrganiserSessions.h"

namespace fairo::server {

struct FeedSettings {
    // How often each instance reads whether the data moved, for all its open feeds together.
    std::chrono::milliseconds poll{1000};
    // A comment this often on a quiet feed, so that proxies keep it open.
    std::chrono::seconds heartbeat{15};
    // How long one feed lasts before the browser reconnects (and its session is checked again).
    std::chrono::seconds lifetime{std::chrono::minutes(5)};
};

struct UploadSettings {
    // The largest request that adds a video (the video, its thumbnail and the form together),
    // and how long it may take to arrive.
    std::size_t largestRequest = std::size_t{256} << 20;
    std::chrono::seconds deadline{std::chrono::minutes(10)};
    ProbeLimits probe;
};

struct OrganiserSettings {
    SessionPolicy sessions;
    FeedSettings feed;
    UploadSettings uploads;
};

}  // namespace fairo::server
