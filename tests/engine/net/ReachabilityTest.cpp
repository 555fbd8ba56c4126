/*
 * Checks that loopback addresses count as reachable without a network, and that a forced answer
 * overrides every address until it is cleared.
 */
#include "engine/net/Reachability.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "support/TempDir.h"

namespace {

TEST(Reachability, LoopbackServersAreAlwaysReachableUnlessForced) {
    fairo::testing::TempDir dir;
    engine::Runtime runtime({.dataDir = dir.Path(), .echoLog = false});
    auto& reachability = runtime.GetService<engine::Reachability>();
    for (const char* url :
         {"https://127.0.0.1:8443/admin/", "http://localhost:1/", "http://[::1]:80/"})
        EXPECT_TRUE(reachability.CanReach(url)) << url;
    // Comparing with the device's own state lets this pass on machines with and without a network.
    EXPECT_EQ(reachability.CanReach("https://events.example/admin/"), engine::DeviceHasNetwork());

    reachability.Force(false);
    EXPECT_FALSE(reachability.CanReach("https://127.0.0.1:8443/admin/"));
    reachability.Force(true);
    EXPECT_TRUE(reachability.CanReach("https://events.example/admin/"));
    // An empty optional lifts the override, so the loopback rule decides again.
    reachability.Force(std::nullopt);
    EXPECT_TRUE(reachability.CanReach("https://127.0.0.1:8443/admin/"));
}

}  // namespace
