// What the chat allows: the size of a message, a line and a channel name, how many channels a
// client follows, how much history is kept and for how long, and how fast a player may talk.
// Defaults are those of a real fair; tests shorten the times.
#pragma once

#include <chrono>
#include <cstddef>

namespace fairo::server {

struct ChatSettings {
    // A message from a client; a longer one closes the connection (1009). Room for a whole
    // line of escaped characters.
    std::size_t frameLimit = 8 * 1024;
    // A line's length in characters (Unicode code points), and a channel name's in bytes.
    std::size_t maxLineChars = 500;
    std::size_t maxChannelBytes = 64;
    std::size_t maxChannelsPerClient = 8;
    // Lines a subscriber gets when it names no number, and lines kept per channel.
    int historyDefault = 10;
    int historyKept = 100;
    // Lines older than this are dropped: the five days of the event.
    std::chrono::seconds historyAge{std::chrono::hours(24 * 5)};
    // A player's lines, over all its connections: at most this many within the window.
    int linesPerWindow = 5;
    std::chrono::milliseconds lineWindow{std::chrono::seconds(3)};
    // A client's messages of any kind in one second; past it they are refused (rate).
    int messagesPerSecond = 50;
    // This many refused messages within the window close the connection (policy violation).
    int errorLimit = 10;
    std::chrono::milliseconds errorWindow{std::chrono::seconds(10)};
    // A connection that answers nothing for this long (pings go out at half of it) is closed.
    std::chrono::milliseconds pingTimeout{std::chrono::seconds(10)};
    // What a connection has not yet written to its socket; past it the connection is closed.
    std::size_t sendQueueBytes = 1024 * 1024;
};

}  // namespace fairo::server
