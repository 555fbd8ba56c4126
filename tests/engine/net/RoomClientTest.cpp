/*
 * Checks how the room address is derived from the event server's address, and how RoomClient
 * reports a refused connection or one whose owner has gone. Events reach the handler while the
 * runtime is pumped, so the tests step it until something arrives. The last test holds back the
 * server's answer to fix the order of destruction and reply.
 */
#include "engine/net/RoomClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/net/Url.h"
#include "support/CannedServer.h"
#include "support/Pump.h"
#include "support/TempDir.h"

namespace {

using fairo::testing::CannedServer;
using fairo::testing::PumpUntil;
using fairo::testing::TempDir;

TEST(RoomAddress, TheRoomServiceSitsBesideTheEventServer) {
    // Only scheme, host and port survive: the path and query of the base are replaced by "/rooms",
    // and the brackets of an IPv6 host stay. A scheme other than http or https gives an empty
    // text.
    const struct {
        const char* base;
        const char* rooms;
    } cases[] = {
        {"https://127.0.0.1:8443/admin/", "wss://127.0.0.1:8443/rooms"},
        {"http://localhost:8080/admin/", "ws://localhost:8080/rooms"},
        {"HTTPS://fair.example.org/admin/", "wss://fair.example.org/rooms"},
        {"https://[::1]:9443/admin/?x=1", "wss://[::1]:9443/rooms"},
        {"ftp://127.0.0.1/", ""},
        {"not an address", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::WebSocketAddressBeside(c.base, "/rooms"), c.rooms) << c.base;
}

TEST(RoomClient, UnsafeOrUnknownAddressesAreRefusedWithoutConnecting) {
    TempDir dir;
    engine::Runtime runtime({.dataDir = dir.Path(), .echoLog = false});
    auto& client = runtime.GetService<engine::RoomClient>();
    engine::SceneObject& owner = runtime.CurrentScene().CreateObject("Owner");
    // In turn: unencrypted ws to a host that is not loopback, a scheme that is not a WebSocket
    // one, and text that is no address. Each must end in exactly one Disconnected event.
    for (const char* url : {"ws://192.0.2.1/rooms", "https://127.0.0.1/rooms", "not an address"}) {
        std::vector<engine::RoomEvent> events;
        client.Connect(owner, {.url = url, .token = "t", .nick = "n"},
                       [&](const engine::RoomEvent& e) { events.push_back(e); });
        ASSERT_TRUE(PumpUntil(runtime, [&] { return !events.empty(); })) << url;
        ASSERT_EQ(events.size(), 1u) << url;
        EXPECT_TRUE(std::holds_alternative<engine::room_event::Disconnected>(events[0])) << url;
    }
}

TEST(RoomClient, EventsAreDroppedOnceTheOwnerIsGone) {
    TempDir dir;
    engine::Runtime runtime({.dataDir = dir.Path(), .echoLog = false});
    auto& client = runtime.GetService<engine::RoomClient>();
    engine::SceneObject& screen = runtime.CurrentScene().CreateObject("Screen");
    // A plain HTTP server declines the upgrade, once it is let answer.
    CannedServer server;
    // With the answer held, the connection is still pending when its owner is destroyed.
    server.Hold();
    bool heard = false;
    const std::string rooms = engine::WebSocketAddressBeside(server.BaseUrl(), "/rooms");
    client.Connect(screen, {.url = rooms, .token = "t", .nick = "n"},
                   [&](const engine::RoomEvent&) { heard = true; });
    ASSERT_TRUE(PumpUntil(runtime, [&] { return server.Requests().size() == 1; }));
    EXPECT_EQ(server.Last().authorization, "Bearer t");
    runtime.Destroy(screen);
    runtime.Step(1.0f / 60.0f);
    server.Release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The queue is watched without stepping the runtime, so the reply's work stays queued. Finding
    // it there proves that something was waiting to be delivered; otherwise the final check would
    // also pass if no answer had come.
    while (runtime.GetMainThreadQueue().Empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(runtime.GetMainThreadQueue().Empty());
    runtime.Step(1.0f / 60.0f);
    EXPECT_FALSE(heard);
}

}  // namespace
