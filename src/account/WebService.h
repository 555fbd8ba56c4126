// The event server client the games and the hub share, over EventEndpoints. Each operation
// returns a task that the caller starts on its own screen object; the callback then gets the
// parsed reply or none and an error text or none (at least one of them), at most once, on the
// main thread. WebService keeps no state between calls.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "account/Games.h"
#include "account/WebTask.h"
#include "engine/net/JsonNode.h"

namespace fairo {

using ReplyCallback =
    std::function<void(std::optional<engine::JsonNode> reply, std::optional<std::string> error)>;

class WebService {
  public:
    // Each builds its request with EventEndpoints, from the user id stored when its task
    // starts. A reply that fails its endpoint's test comes as (none, "Error"). After a transport
    // failure the callback gets the body or none with the error text, except that the two
    // voucher operations hand over a JSON body alone, as though the exchange had succeeded.
    static WebTask SubmitLeaderboardScores(Games game, int scores, ReplyCallback callback);
    static WebTask Logout(ReplyCallback callback);
    static WebTask GetRewardData(ReplyCallback callback);
    // Claims today's voucher.
    static WebTask AddRewardData(ReplyCallback callback);
};

}  // namespace fairo
