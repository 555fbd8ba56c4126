/*
 * Takes a request from its target to an endpoint, and holds what the endpoints share: limits,
 * sign-in checks, queued writes and queued hashing. Handle wraps the request in a shared ApiCall,
 * which Route matches against a table, parses and, where needed, authenticates before calling the
 * endpoint. Slow work continues on the hashing pool or the writer, whose callbacks keep the call
 * alive and answer it later. A helper that returns false has already sent the refusal, so its
 * caller just returns.
 */
#include "api/EventApi.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

#include "api/ApiCall.h"
#include "security/MemoryRateLimiter.h"
#include "security/MemorySignInThrottle.h"
#include "security/Tokens.h"
#include "store/EventSchedule.h"
#include "store/Sessions.h"
#include "store/SharedRateLimiter.h"
#include "store/SharedSignInThrottle.h"

namespace fairo::server {

namespace {

constexpr std::string_view kPrefix = "/admin/api/";
// Requests per address are limited before they queue; this only bounds memory in a flood.
constexpr QueueLimits kResetQueue{32, 1024};

// A null `shared` keeps the throttle in this process's memory; otherwise it lives in the database,
// so instances using the same one count failures together.
std::unique_ptr<SignInThrottle> Throttle(const ApiSettings& settings, ReadConnections* shared) {
    if (shared != nullptr) {
        return std::make_unique<SharedSignInThrottle>(settings.signInThrottle, *shared,
                                                      settings.log);
    }
    return std::make_unique<MemorySignInThrottle>(settings.signInThrottle);
}

// `scope` names the limit among those kept in a shared database.
std::unique_ptr<RateLimiter> Limiter(const char* scope, RateLimit limit,
                                     const ApiSettings& settings, ReadConnections* shared) {
    if (shared != nullptr) {
        return std::make_unique<SharedRateLimiter>(scope, limit, *shared, settings.log);
    }
    return std::make_unique<MemoryRateLimiter>(limit);
}

}  // namespace

std::optional<std::int64_t> IntegerField(const ApiCall& call, const char* name, std::int64_t low,
                                         std::int64_t high) {
    const auto text = call.fields.Get(name);
    if (!text) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    // from_chars takes no leading space or plus sign and reports overflow as an error, and the end
    // check refuses trailing text. With bounds 0 to 100, "7" and "007" give 7, while "", "+7",
    // "7x" and "101" give none.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (text->empty() || error != std::errc{} || end != text->data() + text->size() ||
        value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// `settings` is moved into settings_ first, so the later initialisers and the body must read
// settings_, never the parameter. The read connections and the writer are held by reference and
// must outlive this object.
EventApi::EventApi(ApiSettings settings, CodeHasher codeHasher, ReadConnections& reads,
                   GroupCommitter& writer, bool sharedLimits)
    : settings_(std::move(settings)),
      codeHasher_(std::move(codeHasher)),
      passwords_(settings_.passwordCost),
      rewards_(settings_.rewardWeights),
      signInThrottle_(Throttle(settings_, sharedLimits ? &reads : nullptr)),
      codeRequestsByAddress_(Limiter("code requests by address", settings_.codeRequestsPerAddress,
                                     settings_, sharedLimits ? &reads : nullptr)),
      codeRequestsByEmail_(Limiter("code requests by email", settings_.codeRequestsPerEmail,
                                   settings_, sharedLimits ? &reads : nullptr)),
      codeFailuresByAddress_(Limiter("wrong codes by address", settings_.codeFailuresPerAddress,
                                     settings_, sharedLimits ? &reads : nullptr)),
      reads_(reads),
      writer_(writer),
      hashing_(settings_.hashThreads, settings_.hashQueue),
      resetting_(1, kResetQueue) {
    // The highest ceiling is 2147483647 / 6 = 357913941; six such scores sum to 2147483646, one
    // below the 32-bit maximum.
    if (settings_.scoreCeiling < 0 || settings_.scoreCeiling > kHighestScoreCeiling) {
        throw std::invalid_argument("the score ceiling must be from 0 to " +
                                    std::to_string(kHighestScoreCeiling));
    }
}

EventApi::~EventApi() {
    Stop();
}

// Also run by the destructor, so it has to bear a second call. The writer belongs to the owner,
// who must keep it running until both pools have stopped.
void EventApi::Stop() {
    hashing_.Stop();
    resetting_.Stop();
}

void EventApi::Handle(HttpRequest request, Responder respond) {
    auto call = std::make_shared<ApiCall>();
    call->request = std::move(request);
    call->respond = std::move(respond);
    // Catches only what is thrown while routing on this thread; work passed to a pool or the
    // writer has to handle its own errors. If a reply has already gone out, Fail sends nothing.
    try {
        Route(call);
    } catch (const std::exception& error) {
        settings_.log(std::string("request failed: ") + error.what());
        call->Fail();
    }
}

// Finds the first entry whose path matches, then checks method, form and token in that order, so a
// wrong method or a malformed form is refused without a database read.
void EventApi::Route(const CallPtr& call) {
    using Endpoint = void (EventApi::*)(const CallPtr&);
    struct Route {
        std::string_view method;
        std::string_view name;  // below the prefix; a trailing "/" takes the user id after it
        bool bearer;
        Endpoint endpoint;
    };
    // The search stops at the first matching path, even when the method differs, so a second entry
    // with the same name and another method would never be reached.
    static constexpr Route kRoutes[] = {
        {"POST", "login", false, &EventApi::SignIn},
        {"POST", "forgot-password", false, &EventApi::ForgotPassword},
        {"GET", "verify_otp", false, &EventApi::ConfirmCode},
        {"GET", "logout/", true, &EventApi::SignOut},
        {"POST", "leaderboard", true, &EventApi::SubmitScore},
        {"POST", "getscores", true, &EventApi::OwnScores},
        {"GET", "getTopScorers", true, &EventApi::TopScorers},
        {"GET", "videos/", true, &EventApi::Catalogue},
        {"POST", "video-likes", true, &EventApi::LikeVideo},
        {"POST", "video-views-count", true, &EventApi::ViewVideo},
        {"GET", "get-reward-list/", true, &EventApi::VoucherTotal},
        {"POST", "add-reward", true, &EventApi::ClaimVoucher},
    };

    const std::string_view target = call->request.target;
    const auto question = target.find('?');
    const std::string_view path = target.substr(0, question);
    const std::string_view query =
        question == std::string_view::npos ? std::string_view{} : target.substr(question + 1);
    if (!path.starts_with(kPrefix)) {
        return call->Refuse(404, "No such endpoint");
    }
    const std::string_view rest = path.substr(kPrefix.size());

    for (const Route& route : kRoutes) {
        const bool takesId = route.name.ends_with('/');
        // "logout/42" matches "logout/" and leaves "42" as the id, while "logout/42/x" matches
        // nothing and ends as 404. A bare "logout/" matches with an empty id, which OwnsUserId
        // then refuses.
        const bool matches = takesId
                                 ? rest.starts_with(route.name) &&
                                       rest.find('/', route.name.size()) == std::string_view::npos
                                 : rest == route.name;
        if (!matches) {
            continue;
        }
        if (call->request.method != route.method) {
            return call->Refuse(405, "Use " + std::string(route.method) + " for this endpoint");
        }
        if (takesId) {
            call->pathArgument = std::string(rest.substr(route.name.size()));
        }
        // A POST is read from its body alone, and its query is ignored; a GET is read from its
        // query.
        auto fields = FormFields::Parse(route.method == "POST" ? call->request.body : query);
        if (!fields) {
            return call->Refuse(400, "The form is not well-formed");
        }
        call->fields = std::move(*fields);
        if (route.bearer && !Authenticate(call)) {
            return;
        }
        return (this->*route.endpoint)(call);
    }
    call->Refuse(404, "No such endpoint");
}

std::optional<std::int64_t> EventApi::AccountFor(std::string_view authorization) {
    const auto token = BearerToken(authorization);
    if (!token) {
        return std::nullopt;
    }
    return LiveAccount(HashToken(*token));
}

// Takes the token's hash, the form in which sessions are stored, and gives none when
// Sessions::Find has no session for it under the token policy.
std::optional<std::int64_t> EventApi::LiveAccount(const std::string& tokenHash) {
    const std::int64_t now = UnixSeconds(settings_.clock());
    const auto use = reads_.With(
        [&](Database& db) { return Sessions::Find(db, tokenHash, now, settings_.tokens); });
    if (!use) {
        return std::nullopt;
    }
    // The use is written down only once the last noted one is old enough, so a busy client does
    // not cause a write with each request. If noting it fails, the request still goes on.
    if (now - use->usedAt >= Sessions::kUseGranularitySeconds) {
        // Queued ahead of any write the request makes; the reply does not wait for it.
        writer_.Submit({[tokenHash, now](Database& db) { Sessions::NoteUse(db, tokenHash, now); },
                        [this](std::exception_ptr error) {
                            if (error) {
                                settings_.log("noting a token's use failed");
                            }
                        }});
    }
    return use->accountId;
}

bool EventApi::Authenticate(const CallPtr& call) {
    if (const auto token = BearerToken(call->request.authorization)) {
        // Kept on the call because SignOut revokes by this hash.
        call->tokenHash = HashToken(*token);
        if (const auto account = LiveAccount(call->tokenHash)) {
            call->accountId = *account;
            return true;
        }
    }
    call->Refuse(401, "Sign in first: the bearer token is missing, unknown or revoked");
    return false;
}

// Compares as text with the account's plain decimal form, so "042" or " 42" is refused for account
// 42 and no number has to be parsed.
bool EventApi::OwnsUserId(const CallPtr& call, const std::string& userId) {
    if (userId != std::to_string(call->accountId)) {
        call->Refuse(403, "The user_id is not the signed-in account");
        return false;
    }
    return true;
}

bool EventApi::OwnsFormUserId(const CallPtr& call) {
    const auto userId = call->fields.Get("user_id");
    if (!userId) {
        call->Refuse(400, "The field user_id is required");
        return false;
    }
    return OwnsUserId(call, *userId);
}

// Queues `apply` for the writer's transaction and runs `reply` once its outcome is known. `apply`
// cannot return anything, so results travel through state both functions share. When the
// transaction fails, `reply` is skipped and the client gets 500.
void EventApi::Write(const CallPtr& call, std::function<void(Database&)> apply,
                     std::function<void(const CallPtr&)> reply) {
    writer_.Submit(
        {std::move(apply), [this, call, reply = std::move(reply)](std::exception_ptr error) {
             try {
                 if (error) {
                     std::rethrow_exception(error);
                 }
                 // Inside the try as well: if building the reply throws, the client gets 500
                 // although the change is already stored.
                 reply(call);
             } catch (const std::exception& failure) {
                 settings_.log(std::string("write failed: ") + failure.what());
                 call->Fail();
             }
         }});
}

// Runs `work` on a hashing thread, queued under the client's address. `work` must answer the call
// and catch its own exceptions, as nothing here does. When it is not run, the busy reply is sent
// instead.
void EventApi::Hash(const CallPtr& call, std::function<void()> work) {
    const TimePoint queuedAt = settings_.clock();
    const auto admission = hashing_.Post(
        call->request.clientAddress, [this, call, queuedAt, work = std::move(work)](bool run) {
            if (!run) {
                return call->RefuseBusy(429);
            }
            // A client that has closed its connection, or was kept waiting this long and has
            // given up or soon will: spend nothing on it.
            if (call->request.clientGone() ||
                settings_.clock() - queuedAt > settings_.hashQueueWait) {
                return call->RefuseBusy(503);
            }
            work();
        });
    if (admission != TaskPool::Admission::Queued) {
        call->RefuseBusy(admission == TaskPool::Admission::KeyFull ? 429 : 503);
    }
}

// Returns 0 when no start is stored; callers treat a day below 1 as not started.
int EventApi::EventDay() {
    const auto start = reads_.With([](Database& db) { return EventSchedule::Start(db); });
    if (!start) {
        return 0;
    }
    return EventSchedule::Day(*start, settings_.clock());
}

}  // namespace fairo::server
