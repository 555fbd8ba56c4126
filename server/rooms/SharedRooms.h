// What the instances of one event keep of their rooms in Redis: room names, reserved so that
// two instances never hold rooms of one name; each instance's directory of its rooms, which
// join_random on any instance reads; and each seated player's seat record, which lets another
// instance find the seat when the player's connection comes back there. Names and directory
// are refreshed every second and expire three seconds after their instance is gone. A thread
// of its own refreshes them and watches which instances are alive.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Log.h"
#include "redis/InstanceBus.h"

namespace fairo::server {

class SharedRooms {
  public:
    // A room in an instance's directory.
    struct Listing {
        std::string instance;
        std::string name;
        std::string chat;
        int seats = 0;
        int maxPlayers = 0;
    };
    // Where an account sits.
    struct Seat {
        std::string owner;
        std::string name;
        std::string chat;
        std::string session;
        int actor = 0;
        int maxPlayers = 0;
    };
    // This instance's rooms as they are now.
    using Rooms = std::function<std::vector<Listing>()>;
    // The instances alive, this one included; once a second.
    using Watch = std::function<void(const std::set<std::string>& live)>;

    SharedRooms(InstanceBus& bus, LogSink log, Rooms rooms, Watch watch);
    ~SharedRooms();
    SharedRooms(const SharedRooms&) = delete;
    SharedRooms& operator=(const SharedRooms&) = delete;

    // Stops the thread (neither callback runs after) and takes this instance's directory out.
    void Stop();

    const std::string& Self() const;
    // Seats changed: the directory is written again soon.
    void Changed();
    bool Live(const std::string& instance) const;

    // These throw RedisError when Redis is out of reach.
    // Reserves the name for this instance and lists the room; false when the name is held.
    bool Claim(const std::string& name, const std::string& chat, int maxPlayers);
    // Frees the name (when this instance holds it) and takes the room out of the directory.
    void Release(const std::string& name);
    // The rooms of every other live instance.
    std::vector<Listing> OtherRooms();
    void WriteSeat(std::int64_t account, const Seat& seat);
    // Erased only while it still names this room of this instance.
    void EraseSeat(std::int64_t account, const std::string& chat);
    // The seat, unless there is none or its instance is gone.
    std::optional<Seat> ReadSeat(std::int64_t account);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fairo::server
