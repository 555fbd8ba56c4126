// Feeds arbitrary lines to one room: each line is a client message from one of four players
// (its first byte picks the player), decoded with the server's decoder and then handled as the
// service would: create and join_random seat the player while there is space, leave takes the
// seat away, a hello with a session resumes the player's numbering from its ack, an ack drops
// what it acknowledges, and every other message goes to the room. Each player is a real
// session with a small replay bound; one that passes it loses its seat, as a lapse does.
// Every frame a session writes must be a JSON object with a "type", numbered one after the
// other, and the room must keep its players in actor order below its maximum with the master
// among them.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "rooms/PlayerSession.h"
#include "rooms/Room.h"
#include "rooms/RoomProtocol.h"

namespace {

using namespace fairo::server;

constexpr int kPlayers = 4;
constexpr int kMaxPlayers = 3;

struct Seat {
    std::shared_ptr<PlayerSession> session;
    bool seated = false;
    bool lapsed = false;
    std::int64_t lastSeq = 0;
    bool resumed = false;  // the next frame may go back to what was not acknowledged
};

// Writes out what the session has due and checks each frame.
void Drain(Seat& seat) {
    std::string frame;
    std::int64_t ack = 0;
    while (seat.session->NextFrame(frame, ack, std::numeric_limits<std::int64_t>::max())) {
        const auto json = nlohmann::json::parse(frame, nullptr, false);
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string() ||
            !json.contains("seq") || !json["seq"].is_number_integer()) {
            __builtin_trap();
        }
        const auto seq = json["seq"].get<std::int64_t>();
        if (seat.resumed ? seq > seat.lastSeq + 1 : seq != seat.lastSeq + 1) {
            __builtin_trap();
        }
        seat.resumed = false;
        seat.lastSeq = seq;
    }
}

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
        limits.replayMessages = 40;
        limits.replayBytes = 8 * 1024;
        return limits;
    }();
    Room room("Room 1", kMaxPlayers, settings);
    Seat seats[kPlayers];
    for (int i = 0; i < kPlayers; ++i) {
        // Called from inside the room's fan-out: the seat is taken away once it is done, as
        // the service does on the room's strand.
        seats[i].session = std::make_shared<PlayerSession>(
            i + 1, "s" + std::to_string(i), "p" + std::to_string(i), settings,
            [&seat = seats[i]](const std::shared_ptr<PlayerSession>&, PlayerSession::Trouble) {
                seat.lapsed = true;
            });
    }

    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const auto end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (line.empty()) {
            continue;
        }
        Seat& seat = seats[static_cast<unsigned char>(line[0]) % kPlayers];
        auto decoded = DecodeClientMessage(line.substr(1), settings);
        if (const auto* error = std::get_if<ProtocolError>(&decoded)) {
            if (error->code.empty() || error->message.empty()) {
                __builtin_trap();
            }
            seat.session->Refuse(*error);
        } else {
            const ClientMessage& message = std::get<ClientMessage>(decoded);
            if (message.ack) {
                seat.session->Acknowledge(*message.ack);
            }
            switch (message.type) {
                case ClientType::Create:
                case ClientType::JoinRandom: {
                    int count = 0;
                    for (const Seat& s : seats) {
                        count += s.seated ? 1 : 0;
                    }
                    if (!seat.seated && !seat.lapsed && count < kMaxPlayers) {
                        room.Join(seat.session, message.room);
                        seat.seated = true;
                    }
                    break;
                }
                case ClientType::Leave:
                    if ((room.Leave(*seat.session, "left") != 0) != seat.seated) {
                        __builtin_trap();
                    }
                    seat.seated = false;
                    break;
                case ClientType::Hello:
                    if (message.session) {
                        seat.session->Resume(nullptr, message.ack.value_or(0));
                        seat.resumed = true;
                    }
                    break;
                case ClientType::Ack:
                    break;
                default:
                    room.Apply(*seat.session, message);
                    break;
            }
        }
        for (Seat& s : seats) {
            if (s.lapsed && s.seated) {
                room.Leave(*s.session, std::nullopt);
                s.seated = false;
            }
            if (!s.lapsed) {
                Drain(s);
            }
        }
        CheckRoom(room);
    }
    return 0;
}
