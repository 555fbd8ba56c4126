#include "account/WebService.h"

#include "account/AccountStore.h"
#include "account/EventRequest.h"
#include "account/FairoConstants.h"
#include "account/FairoUrls.h"
#include "engine/core/SceneObject.h"

namespace fairo {

namespace {

using Outcome = std::pair<std::optional<engine::JsonNode>, std::optional<std::string>>;

// How an operation turns a reply into what its callback gets.
struct Mapping {
    // After a transport failure, a parsed body comes with the error text (else without it).
    bool errorWithBody;
    // Without a transport failure, success needs "code" 200 (else only a parsed body).
    bool testsCode;
};
constexpr Mapping kSubmit{.errorWithBody = true, .testsCode = true};
constexpr Mapping kLogout{.errorWithBody = true, .testsCode = false};
constexpr Mapping kRewardData{.errorWithBody = false, .testsCode = true};
constexpr Mapping kAddReward{.errorWithBody = false, .testsCode = false};

Outcome Map(Mapping mapping, const EventReply& reply) {
    if (reply.TransportFailed()) {
        if (mapping.errorWithBody || !reply.body)
            return {reply.body, reply.ErrorText()};
        return {reply.body, std::nullopt};
    }
    const bool success = mapping.testsCode ? reply.CodeIs200() : reply.body.has_value();
    if (success)
        return {reply.body, std::nullopt};
    return {std::nullopt, "Error"};
}

WebTask Make(Mapping mapping, std::function<EventRequest(AccountStore&)> build,
             ReplyCallback callback) {
    return WebTask([mapping, build = std::move(build),
                    callback = std::move(callback)](engine::SceneObject& owner) {
        AccountStore store(owner.GetRuntime());
        build(store).Send(owner, [mapping, callback](const EventReply& reply) {
            if (!callback)
                return;
            auto [body, error] = Map(mapping, reply);
            callback(std::move(body), std::move(error));
        });
    });
}

std::string UserId(const AccountStore& store) {
    return store.GetString(FairoConstants::UserId);
}

}  // namespace

WebTask WebService::SubmitLeaderboardScores(Games game, int scores, ReplyCallback callback) {
    return Make(
        kSubmit,
        [game, scores](AccountStore& store) {
            return EventRequest{.method = "POST",
                                .endpoint = std::string(FairoUrls::LeaderboardUrl),
                                .bearer = true,
                                .form = {{"user_id", UserId(store)},
                                         {"games", std::to_string(WireNumber(game))},
                                         {"scores", std::to_string(scores)}}};
        },
        std::move(callback));
}

WebTask WebService::Logout(ReplyCallback callback) {
    return Make(
        kLogout,
        [](AccountStore& store) {
            return EventRequest{.endpoint = std::string(FairoUrls::LogoutUrl) + UserId(store),
                                .bearer = true};
        },
        std::move(callback));
}

WebTask WebService::GetRewardData(ReplyCallback callback) {
    return Make(
        kRewardData,
        [](AccountStore& store) {
            return EventRequest{.endpoint = std::string(FairoUrls::RewardUrl) + UserId(store),
                                .bearer = true};
        },
        std::move(callback));
}

WebTask WebService::AddRewardData(ReplyCallback callback) {
    return Make(
        kAddReward,
        [](AccountStore& store) {
            return EventRequest{.method = "POST",
                                .endpoint = std::string(FairoUrls::AddRewardUrl),
                                .bearer = true,
                                .form = {{"user_id", UserId(store)}}};
        },
        std::move(callback));
}

}  // namespace fairo
