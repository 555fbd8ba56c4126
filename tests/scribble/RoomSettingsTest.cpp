/*
 * Checks how the room service's address is derived: it follows the event server's address until
 * one is set explicitly.
 */
#include "scribble/RoomSettings.h"

#include <gtest/gtest.h>

#include "account/FairoUrls.h"
#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "engine/net/Url.h"
#include "support/TempDir.h"

namespace {

TEST(RoomSettings, TheRoomServiceSitsBesideTheEventServerInUseUnlessNamed) {
    fairo::testing::TempDir dir;
    engine::Runtime runtime({.dataDir = dir.Path(), .echoLog = false});
    auto& rooms = runtime.GetService<fairo::RoomSettings>();
    EXPECT_EQ(rooms.Url(),
              engine::WebSocketAddressBeside(fairo::FairoUrls::DefaultBaseUrl(), "/rooms"));

    // The scheme turns from https to wss, host and port stay, and /rooms replaces the path /admin.
    // The same settings object is asked again, so the address must be worked out anew on each
    // call.
    runtime.GetService<fairo::ServerSettings>().SetBaseUrl("https://fair.example.org:9443/admin");
    EXPECT_EQ(rooms.Url(), "wss://fair.example.org:9443/rooms");
    runtime.GetService<fairo::ServerSettings>().SetBaseUrl("http://127.0.0.1:8080/admin/");
    EXPECT_EQ(rooms.Url(), "ws://127.0.0.1:8080/rooms");

    rooms.SetUrl("wss://rooms.example.org/play");
    EXPECT_EQ(rooms.Url(), "wss://rooms.example.org/play");
    rooms.SetUrl("");
    EXPECT_EQ(rooms.Url(), "ws://127.0.0.1:8080/rooms");
}

}  // namespace
