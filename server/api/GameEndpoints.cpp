// Scores, the leaderboard, the video booth and the daily vouchers.
#include <limits>

#include "api/ApiCall.h"
#include "api/EventApi.h"
#include "store/EventSchedule.h"
#include "store/Scores.h"
#include "store/Videos.h"
#include "store/Vouchers.h"

namespace fairo::server {

namespace {

// Upper bound for fields with no tighter range of their own: "scores", whose ceiling is checked
// separately, and "video_id".
constexpr std::int64_t kMaxId = std::numeric_limits<std::int64_t>::max();
constexpr int kTopScorers = 10;

}  // namespace

// Checks the form's user id, then the range of each field, then the configured ceiling, and only
// then queues the write. A false from OwnsFormUserId ends the call without a reply here, since
// each call is answered exactly once.
void EventApi::SubmitScore(const CallPtr& call) {
    if (!OwnsFormUserId(call)) {
        return;
    }
    // Game numbers start at 1 on the wire, so the upper bound is the size of kGameNames itself.
    // The refusal below spells out 6 and has to change together with that list.
    const auto game = IntegerField(*call, "games", 1, static_cast<std::int64_t>(kGameNames.size()));
    const auto value = IntegerField(*call, "scores", 0, kMaxId);
    if (!game || !value) {
        return call->Refuse(400, "games must be 1 to 6 and scores a whole number from 0");
    }
    // A score equal to the ceiling is still accepted.
    if (*value > settings_.scoreCeiling) {
        return call->Refuse(400, "A score above " + std::to_string(settings_.scoreCeiling) +
                                     " is not plausible for one game");
    }
    // The lambda runs later, in the writer's transaction, so it holds copies of its values. The
    // time is taken here, so the score carries the moment of the request and not that of the
    // commit.
    Write(
        call,
        [account = call->accountId, game = static_cast<int>(*game), value = *value,
         now = UnixSeconds(settings_.clock())](Database& db) {
            Scores::Set(db, account, game, value, now);
        },
        [](const CallPtr& done) {
            done->Ok({{"message", "Score saved"}});
        });
}

void EventApi::OwnScores(const CallPtr& call) {
    if (!OwnsFormUserId(call)) {
        return;
    }
    // Both reads share one With call and so one connection. The loop below indexes values by
    // position in kGameNames, so ForAccount must give an entry for each game.
    const auto [values, rank] = reads_.With([&](Database& db) {
        return std::pair{Scores::ForAccount(db, call->accountId),
                         Scores::Rank(db, call->accountId)};
    });
    nlohmann::json data = nlohmann::json::array();
    for (std::size_t game = 0; game < kGameNames.size(); ++game) {
        data.push_back({{"game_name", kGameNames[game]}, {"scores", values[game]}});
    }
    call->Ok({{"data", data}, {"user_rank", {{"rank", rank}}}});
}

// Needs no user id check, because the answer is the same for every caller.
void EventApi::TopScorers(const CallPtr& call) {
    const auto top = reads_.With([](Database& db) { return Scores::Top(db, kTopScorers); });
    nlohmann::json data = nlohmann::json::array();
    for (const RankedTotal& entry : top) {
        data.push_back({{"name", entry.name}, {"total_scores", entry.total}});
    }
    call->Ok({{"data", data}});
}

// The user id comes from the path here, not from a form. The account is passed to the query
// because is_like and is_view are about the caller.
void EventApi::Catalogue(const CallPtr& call) {
    if (!OwnsUserId(call, call->pathArgument)) {
        return;
    }
    const auto videos =
        reads_.With([&](Database& db) { return Videos::Catalogue(db, call->accountId); });
    nlohmann::json data = nlohmann::json::array();
    for (const Video& video : videos) {
        data.push_back({{"id", video.id},
                        {"description", video.description},
                        {"path", settings_.mediaAddress(video.path)},
                        {"thumbnail", settings_.mediaAddress(video.thumbnail)},
                        {"type", video.type},
                        {"video_like_count", video.likeCount},
                        {"video_view_count", video.viewCount},
                        {"is_like", video.liked},
                        {"is_view", video.viewed}});
    }
    call->Ok({{"data", data}});
}

void EventApi::LikeVideo(const CallPtr& call) {
    // The answer runs only when the video exists and the like has been applied, so is_like can be
    // a constant true.
    CountVideo(call, "video_likes", Videos::Like, [](const CallPtr& done, std::int64_t likes) {
        done->Ok({{"data", {{"video_like_count", likes}, {"is_like", true}}}});
    });
}

void EventApi::ViewVideo(const CallPtr& call) {
    CountVideo(call, "video_count", Videos::View, [](const CallPtr& done, std::int64_t views) {
        done->Ok({{"data", {{"video_count", views}}}});
    });
}

void EventApi::CountVideo(const CallPtr& call, const char* countField, VideoCounter count,
                          std::function<void(const CallPtr&, std::int64_t)> answer) {
    if (!OwnsFormUserId(call)) {
        return;
    }
    const auto video = IntegerField(*call, "video_id", 1, kMaxId);
    // IntegerField gives an empty optional for a missing or unfit value, and an empty optional
    // also compares unequal to 1, so one test covers both cases.
    if (!video || IntegerField(*call, countField, 1, 1) != 1) {
        return call->Refuse(400,
                            std::string("video_id must name a video and ") + countField + " be 1");
    }
    // Carries the result from the transaction to the reply. Both lambdas outlive this method, so
    // they share ownership of it, and the reply reads it only after the write is durable.
    auto counted = std::make_shared<std::optional<std::int64_t>>();
    Write(
        call,
        [counted, count, account = call->accountId, video = *video](Database& db) {
            *counted = count(db, account, video);
        },
        [counted, answer = std::move(answer)](const CallPtr& done) {
            // The first star reaches the shared optional and the second its count; an empty one
            // means the video is unknown.
            if (!*counted) {
                return done->Refuse(404, "No such video");
            }
            answer(done, **counted);
        });
}

void EventApi::VoucherTotal(const CallPtr& call) {
    if (!OwnsUserId(call, call->pathArgument)) {
        return;
    }
    const auto total =
        reads_.With([&](Database& db) { return Vouchers::Total(db, call->accountId); });
    call->Ok({{"data", {{"total_amount", total}}}});
}

void EventApi::ClaimVoucher(const CallPtr& call) {
    if (!OwnsFormUserId(call)) {
        return;
    }
    // The day is read once and captured, so a claim committed after midnight still counts for the
    // day it was asked on.
    const int day = EventDay();
    if (day < 1 || day > EventSchedule::kDays) {
        constexpr const char* kMessage = "You are not rewarded";
        return call->RefuseWithData(403, kMessage, "Vouchers are given on the event days only");
    }
    auto claimed = std::make_shared<bool>(false);
    // The weights organisers stored, which every instance shares; the settings' until then.
    const auto stored = reads_.With(Vouchers::StoredWeights);
    // Missing or unreadable stored weights both fall back to rewards_. ParseWeights refuses a zero
    // total, so the RewardDraw built from its result does not throw.
    const auto weights = stored ? RewardDraw::ParseWeights(*stored) : std::nullopt;
    // The amount is drawn before it is known whether the claim succeeds; if Claim returns false it
    // is dropped and the reply does not mention it.
    const std::int64_t amount = weights ? RewardDraw(*weights).Draw() : rewards_.Draw();
    Write(
        call,
        [claimed, account = call->accountId, day, amount, now = UnixSeconds(settings_.clock())](
            Database& db) { *claimed = Vouchers::Claim(db, account, day, amount, now); },
        [claimed, amount, day](const CallPtr& done) {
            if (!*claimed) {
                constexpr const char* kMessage = "allready Rewarded";
                return done->RefuseWithData(409, kMessage, "Today's voucher has been claimed");
            }
            done->Ok({{"data", {{"amount", amount}, {"day", day}}}});
        });
}

}  // namespace fairo::server
