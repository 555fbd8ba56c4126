// The event server client the games and the hub share. Each operation returns a task that the
// caller starts on its own screen object; the callback then gets the parsed reply or none and
// an error text or none (at least one of them), at most once, on the main thread. WebService
// keeps no state between calls.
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
    // POST "user_id", "games" (the game's wire number) and "scores", bearer. Success: "code" 200.
    static WebTask SubmitLeaderboardScores(Games game, int scores, ReplyCallback callback);
    // GET the sign-out endpoint with the stored user id, bearer. "code" is not read.
    static WebTask Logout(ReplyCallback callback);
    // GET the voucher totals with the stored user id, bearer. Success: "code" 200.
    static WebTask GetRewardData(ReplyCallback callback);
    // POST "user_id", bearer: claims today's voucher. "code" is not read.
    static WebTask AddRewardData(ReplyCallback callback);
};

}  // namespace fairo
