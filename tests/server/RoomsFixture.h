// A real event server over TLS with its rooms, and signed-in players to connect to them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RoomTestClient.h"
#include "ServerFixture.h"

namespace fairo::server::test {

class RoomsFixture : public ServerFixture {
  protected:
    RoomsFixture();
    void SetUp() override { StartServer(); }

    struct Player {
        std::int64_t account = 0;
        std::string token;
    };
    // A new account with a live bearer token, as sign-in leaves it.
    Player NewPlayer(const std::string& name);
    void Revoke(const Player& player);
    std::filesystem::path Certificate() const { return DataDir() / "cert.pem"; }

    std::unique_ptr<RoomTestClient> Connect(const Player& player);
    // Connected and greeted with `nick`.
    std::unique_ptr<RoomTestClient> Greeted(const Player& player, const std::string& nick);
    // Greeted and seated: creates the room when `create`, joins a random one otherwise.
    std::unique_ptr<RoomTestClient> Seated(const Player& player, const std::string& nick,
                                           bool create, nlohmann::json* joined = nullptr);

    // Waits (generously) for a log line that starts with `prefix`.
    bool Logged(const std::string& prefix) const;
    // Three players "a", "b" and "c" seated in one room (actors 1 to 3), every arrival read.
    std::vector<std::unique_ptr<RoomTestClient>> SeatThree();

  private:
    int players_ = 0;
};

}  // namespace fairo::server::test
