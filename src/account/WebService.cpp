#include "account/WebService.h"

#include <string_view>
#include <utility>

#include "account/AccountStore.h"
#include "account/EventEndpoints.h"
#include "account/FairoConstants.h"
#include "engine/core/SceneObject.h"

namespace fairo {

namespace {

// The error text of a reply that came back but failed its endpoint's test.
constexpr std::string_view kFailedReplyText = "Error";

// What a callback gets when the exchange failed and the server still sent a JSON body.
enum class FailedWithBody {
    // The body with the error text.
    KeepsError,
    // The body alone, as though the exchange had succeeded.
    HidesError,
};

using Outcome = std::pair<std::optional<engine::JsonNode>, std::optional<std::string>>;

Outcome CallbackArguments(FailedWithBody failedWithBody, const EventReply& reply) {
    if (reply.TransportFailed()) {
        if (reply.body && failedWithBody == FailedWithBody::HidesError)
            return {reply.body, std::nullopt};
        return {reply.body, reply.ErrorText()};
    }
    if (reply.Succeeded())
        return {reply.body, std::nullopt};
    return {std::nullopt, std::string(kFailedReplyText)};
}

// The request is built when the task starts, from the user id stored then.
WebTask Adapt(FailedWithBody failedWithBody,
              std::function<EventRequest(std::string_view userId)> endpoint,
              ReplyCallback callback) {
    return WebTask([failedWithBody, endpoint = std::move(endpoint),
                    callback = std::move(callback)](engine::SceneObject& owner) {
        const std::string userId =
            AccountStore(owner.GetRuntime()).GetString(FairoConstants::UserId);
        endpoint(userId).Send(owner, [failedWithBody, callback](const EventReply& reply) {
            if (!callback)
                return;
            auto [body, error] = CallbackArguments(failedWithBody, reply);
            callback(std::move(body), std::move(error));
        });
    });
}

}  // namespace

WebTask WebService::SubmitLeaderboardScores(Games game, int scores, ReplyCallback callback) {
    return Adapt(
        FailedWithBody::KeepsError,
        [game, scores](std::string_view userId) {
            return EventEndpoints::SubmitScore(userId, game, scores);
        },
        std::move(callback));
}

WebTask WebService::Logout(ReplyCallback callback) {
    return Adapt(FailedWithBody::KeepsError, EventEndpoints::Logout, std::move(callback));
}

WebTask WebService::GetRewardData(ReplyCallback callback) {
    return Adapt(FailedWithBody::HidesError, EventEndpoints::VoucherTotals, std::move(callback));
}

WebTask WebService::AddRewardData(ReplyCallback callback) {
    return Adapt(FailedWithBody::HidesError, EventEndpoints::ClaimVoucher, std::move(callback));
}

}  // namespace fairo
