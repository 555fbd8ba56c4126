/*
 * Makes signed-in players and brings their clients into a room in steps that build on each other.
 * An account and bearer token come first, then a TLS connection, then the hello, then a seat. A
 * test can stop at whichever step it needs. Clients have to be seated one after another, because
 * joining relies on an open room already being there.
 */
#include "RoomsFixture.h"

#include "Clock.h"
#include "security/Tokens.h"
#include "store/Sessions.h"

namespace fairo::server::test {

RoomsFixture::RoomsFixture() {
    config.insecureHttp = false;
}

RoomsFixture::Player RoomsFixture::NewPlayer(const std::string& name) {
    Player player;
    player.account = AddAccount("player" + std::to_string(++players_) + "@fairo.test", name, "pw");
    player.token = NewBearerToken();
    // The session is stored under the token's hash, while the plain token stays in the player for
    // its connections to present.
    Sessions::Add(*OpenDatabase(), HashToken(player.token), player.account,
                  UnixSeconds(std::chrono::system_clock::now()), TokenPolicy{});
    return player;
}

void RoomsFixture::Revoke(const Player& player) {
    Sessions::Revoke(*OpenDatabase(), HashToken(player.token));
}

std::unique_ptr<RoomTestClient> RoomsFixture::Connect(const Player& player) {
    return std::make_unique<RoomTestClient>(Port(), Certificate(), player.token);
}

std::unique_ptr<RoomTestClient> RoomsFixture::Greeted(const Player& player,
                                                      const std::string& nick) {
    auto client = Connect(player);
    const auto welcome = client->Hello(nick);
    // The default of true makes a welcome without the field fail too.
    EXPECT_FALSE(welcome.value("resumed", true));
    return client;
}

std::unique_ptr<RoomTestClient> RoomsFixture::Seated(const Player& player, const std::string& nick,
                                                     bool create, nlohmann::json* joined) {
    auto client = Greeted(player, nick);
    if (create) {
        client->Send({{"type", "create"}, {"room", "Room 1"}, {"max_players", 10}});
    } else {
        client->Send({{"type", "join_random"}, {"max_players", 10}});
    }
    const auto message = client->Expect("joined");
    if (joined) {
        *joined = message;
    }
    return client;
}

bool RoomsFixture::Logged(const std::string& prefix) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // With 3 lines seen it asks for 4, then checks just the new ones, so no line is matched twice.
    for (std::size_t seen = 0; std::chrono::steady_clock::now() < deadline;) {
        // Each round waits for one more line than it has looked at.
        const auto lines = LogLines(seen + 1);
        for (; seen < lines.size(); ++seen) {
            if (lines[seen].starts_with(prefix)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::unique_ptr<RoomTestClient>> RoomsFixture::SeatThree() {
    std::vector<std::unique_ptr<RoomTestClient>> clients;
    clients.push_back(Seated(NewPlayer("A"), "a", true));
    clients.push_back(Seated(NewPlayer("B"), "b", false));
    clients.push_back(Seated(NewPlayer("C"), "c", false));
    // A hears B and C enter, B hears only C; reading these here leaves the tests' first Expect
    // free for their own messages.
    clients[0]->Expect("player_entered");
    clients[0]->Expect("player_entered");
    clients[1]->Expect("player_entered");
    return clients;
}

}  // namespace fairo::server::test
