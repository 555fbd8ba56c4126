/*
 * Turns an own-scores reply into one score per game and writes those scores to the device.
 */
#include "account/ServerScores.h"

namespace fairo {

std::optional<ServerScores> ReadServerScores(const EventReply& reply) {
    if (!reply.Succeeded())
        return std::nullopt;
    const engine::JsonNode& body = *reply.body;
    ServerScores server;
    const engine::JsonNode data = body["data"];
    // Without a "data" array the loop does not run and the scores stay 0; elements whose name
    // matches no game are skipped.
    for (std::size_t i = 0; data.IsArray() && i < data.Size(); ++i)
        if (const auto game = GameFromName(data[i]["game_name"].AsString()))
            server.scores[static_cast<std::size_t>(*game)] = data[i]["scores"].AsInt();
    server.rank = body["user_rank"]["rank"].AsInt();
    return server;
}

void StoreServerScores(AccountStore& store, const ServerScores& server) {
    // Goes over every game, not only those in the reply, so an old counter cannot outlive a server
    // score of 0.
    for (const GameFacts& facts : kGames)
        store.SetInt(facts.storeKey, server.scores[static_cast<std::size_t>(facts.game)]);
    store.SetInt(FairoConstants::TotalScores, server.Total());
}

}  // namespace fairo
