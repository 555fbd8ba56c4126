/*
 * Checks that the room service's and the chat's addresses derive from the event server's base URL
 * until one is set by hand. Each test builds a runtime on its own data folder, changes settings
 * through its services and reads the address back from the same settings object.
 */
#include "scribble/RoomSettings.h"

#include <gtest/gtest.h>

#include <regex>

#include "account/FairoUrls.h"
#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "engine/net/Url.h"
#include "scribble/ChatSettings.h"
#include "support/TempDir.h"

namespace {

TEST(RoomSettings, TheRoomServiceSitsBesideTheEventServerInUseUnlessNamed) {
    fairo::testing::TempDir dir;
    engine::Runtime runtime({.dataDir = dir.Path(), .echoLog = false});
    auto& rooms = runtime.GetService<fairo::RoomSettings>();
    EXPECT_EQ(rooms.Url(),
              engine::WebSocketAddressBeside(fairo::FairoUrls::DefaultBaseUrl(), "/rooms"));

    // Scheme, host and port carry over while the path /admin gives way to /rooms: https becomes
    // wss here, and http becomes ws below, where the path ends in a slash.
    runtime.GetService<fairo::ServerSettings>().SetBaseUrl("https://fair.example.org:9443/admin");
    EXPECT_EQ(rooms.Url(), "wss://fair.example.org:9443/rooms");
    runtime.GetService<fairo::ServerSettings>().SetBaseUrl("http://127.0.0.1:8080/admin/");
    EXPECT_EQ(rooms.Url(), "ws://127.0.0.1:8080/rooms");

    rooms.SetUrl("wss://rooms.example.org/play");
    EXPECT_EQ(rooms.Url(), "wss://rooms.example.org/play");
    // The named address no longer applies after this call, and the event server set last counts
    // again.
    rooms.SetUrl("");
    EXPECT_EQ(rooms.Url(), "ws://127.0.0.1:8080/rooms");
}

TEST(ChatSettings, TheChatSitsBesideTheEventServerAndNamesTheAppByAGuid) {
    fairo::testing::TempDir dir;
    engine::Runtime runtime({.dataDir = dir.Path(), .echoLog = false});
    auto& chat = runtime.GetService<fairo::ChatSettings>();
    runtime.GetService<fairo::ServerSettings>().SetBaseUrl("https://fair.example.org:9443/admin");
    EXPECT_EQ(chat.Url(), "wss://fair.example.org:9443/chat");
    chat.SetUrl("wss://chat.example.org/talk");
    EXPECT_EQ(chat.Url(), "wss://chat.example.org/talk");
    chat.SetUrl("");
    EXPECT_EQ(chat.Url(), "wss://fair.example.org:9443/chat");

    EXPECT_TRUE(std::regex_match(fairo::ChatSettings::AppId(),
                                 std::regex("[0-9a-fA-F]{8}(-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12}")));
}

}  // namespace
