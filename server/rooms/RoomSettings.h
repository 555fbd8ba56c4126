// What the room service allows and how long it waits: limits per frame, client, room and server,
// the times of pings and kept seats, and the bounds of what is kept or queued for a player.
// Defaults are those of a real fair; tests shorten the times and lower the bounds.
#pragma once

#include <chrono>
#include <cstddef>

namespace fairo::server {

struct RoomSettings {
    int threads = 2;
    // A text frame up to frameLimit is read; up to hardFrameLimit it is refused with an error;
    // past that the connection closes at once, so a frame never takes more memory than this.
    std::size_t frameLimit = 64 * 1024;
    std::size_t hardFrameLimit = 1024 * 1024;
    // Messages a client sends: a token bucket, refilled at this rate, holding at most the burst.
    double messagesPerSecond = 1000;
    double messageBurst = 2000;
    int maxRooms = 10000;
    int maxPlayers = 10;
    std::size_t maxProperties = 64;
    std::size_t maxKeyBytes = 64;
    // Room names, nick names, method names, templates and session ids.
    std::size_t maxNameBytes = 64;
    std::size_t maxObjectsPerPlayer = 64;
    // A connection that answers nothing for this long (pings go out at half of it) is dropped.
    std::chrono::milliseconds pingTimeout{std::chrono::seconds(10)};
    // How long a dropped player's seat waits for the player to resume.
    std::chrono::milliseconds seatTime{std::chrono::seconds(15)};
    // What is kept for a dropped player until acknowledged; past either bound the seat lapses.
    std::size_t replayMessages = 3000;
    std::size_t replayBytes = 4 * 1024 * 1024;
    // What a connection has not yet written to its socket; past it the connection is closed
    // and the seat kept as for a drop. So is a connection that acknowledges nothing for the
    // ping timeout.
    std::size_t sendQueueBytes = 4 * 1024 * 1024;
    // This many refused messages within the window close the connection (policy violation).
    int errorLimit = 10;
    std::chrono::milliseconds errorWindow{std::chrono::seconds(10)};
    // Every numbered message the server writes carries its acknowledgement; with none to
    // write it goes alone within ackInterval while anything is unacknowledged, at once only
    // past ackEvery unacknowledged messages.
    std::chrono::milliseconds ackInterval{std::chrono::milliseconds(100)};
    int ackEvery = 1000;
    // Voice: binary frames, relayed to the room's others at once and never kept. A 20 ms frame
    // of speech is 100 to 300 bytes and comes 50 times a second; a frame up to the limit is
    // relayed at up to this rate, with bursts after a stall. They count apart from messages.
    std::size_t voiceFrameLimit = 1400;
    double voiceFramesPerSecond = 100;
    double voiceFrameBurst = 50;
    // Voice frames a connection holds for its socket; past it the oldest is dropped, since
    // late speech is worth nothing. Enough for nine speakers stalled for 140 ms.
    std::size_t voiceQueueFrames = 64;
};

}  // namespace fairo::server
