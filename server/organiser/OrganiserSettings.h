// What the organisers' page depends on beyond the data: how long its sessions last and how its
// live feeds run. Tests shorten them.
#pragma once

#include <chrono>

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

struct OrganiserSettings {
    SessionPolicy sessions;
    FeedSettings feed;
};

}  // namespace fairo::server
