// Feeds arbitrary lines to one room: each line is a client message from one of four players
// (its first byte picks the player), decoded with the server's decoder and then handled as the
// service would: create and join_random seat the player while there is space, leave takes the
// seat away, and every other message goes to the room. Every body the room delivers must be a
// JSON object with a "type", still one once numbered, and the room must keep its players in
// actor order below its maximum with the master among them.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

#include "rooms/Room.h"
#include "rooms/RoomProtocol.h"

namespace {

using namespace fairo::server;

class CheckedMember : public RoomMember {
  public:
    void Deliver(Body body) override { Check(*body); }
    void Refuse(const ProtocolError& error) override {
        if (error.code.empty() || error.message.empty()) {
            __builtin_trap();
        }
        Check(encode::Error(error));
    }

  private:
    static void Check(const std::string& body) {
        for (const std::string& text : {body, WithSequence(body, 7, 3)}) {
            const auto json = nlohmann::json::parse(text, nullptr, false);
            if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
                __builtin_trap();
            }
        }
    }
};

constexpr int kPlayers = 4;
constexpr int kMaxPlayers = 3;

void CheckRoom(const Room& room) {
    const auto players = room.Players();
    if (static_cast<int>(players.size()) > kMaxPlayers) {
        __builtin_trap();
    }
    bool masterSeated = players.empty() && room.Master() == 0;
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (i > 0 && players[i].actor <= players[i - 1].actor) {
            __builtin_trap();
        }
        masterSeated = masterSeated || players[i].actor == room.Master();
    }
    if (!masterSeated) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const RoomSettings settings = [] {
        RoomSettings limits;
        limits.maxProperties = 8;
        limits.maxObjectsPerPlayer = 4;
        return limits;
    }();
    Room room("Room 1", kMaxPlayers, settings);
    std::shared_ptr<CheckedMember> members[kPlayers];
    bool seated[kPlayers] = {};
    for (auto& member : members) {
        member = std::make_shared<CheckedMember>();
    }

    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const auto end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (line.empty()) {
            continue;
        }
        const int who = static_cast<unsigned char>(line[0]) % kPlayers;
        auto decoded = DecodeClientMessage(line.substr(1), settings);
        if (const auto* error = std::get_if<ProtocolError>(&decoded)) {
            members[who]->Refuse(*error);
            continue;
        }
        const ClientMessage& message = std::get<ClientMessage>(decoded);
        switch (message.type) {
            case ClientType::Create:
            case ClientType::JoinRandom: {
                int count = 0;
                for (bool s : seated) {
                    count += s ? 1 : 0;
                }
                if (!seated[who] && count < kMaxPlayers) {
                    room.Join(members[who], message.room);
                    seated[who] = true;
                }
                break;
            }
            case ClientType::Leave:
                if ((room.Leave(*members[who], "left") != 0) != seated[who]) {
                    __builtin_trap();
                }
                seated[who] = false;
                break;
            case ClientType::Hello:
            case ClientType::Ack:
                break;
            default:
                room.Apply(*members[who], message);
                break;
        }
        CheckRoom(room);
    }
    return 0;
}
