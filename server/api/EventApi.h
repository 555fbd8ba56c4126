// The event server's twelve endpoints below "/admin/api/": checks each request (bearer token,
// the account it names, its fields), reads through the read connections, writes through the
// group committer, and answers the JSON the app reads. Handle never throws; every reply goes
// through the responder exactly once, possibly from another thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "api/ApiSettings.h"
#include "api/RewardDraw.h"
#include "api/TaskPool.h"
#include "db/GroupCommitter.h"
#include "db/ReadConnections.h"
#include "http/HttpRequest.h"
#include "http/HttpResponse.h"
#include "security/CodeHasher.h"
#include "security/PasswordHasher.h"
#include "security/RateLimiter.h"
#include "security/SignInThrottle.h"
#include "store/Accounts.h"

namespace fairo::server {

struct ApiCall;
using CallPtr = std::shared_ptr<ApiCall>;

class EventApi {
  public:
    // With `sharedLimits` the sign-in and code limits live in the database, which other
    // instances share; otherwise in memory.
    EventApi(ApiSettings settings, CodeHasher codeHasher, ReadConnections& reads,
             GroupCommitter& writer, bool sharedLimits);
    ~EventApi();
    EventApi(const EventApi&) = delete;
    EventApi& operator=(const EventApi&) = delete;

    void Handle(HttpRequest request, Responder respond);
    // The account an "Authorization: Bearer TOKEN" header signs in, while the token is live.
    std::optional<std::int64_t> AccountFor(std::string_view authorization);
    // Finishes the password work in flight; call before stopping the writer.
    void Stop();

    // Shared with the organisers' page, so that both doors meet one set of limits and queues.
    // Checks an address and password under the sign-in throttle of the pair of account and
    // client address, on the hashing queue; calls `valid` there with the account whose password
    // it is, or refuses the call (429 while the pair waits, 401 for wrong credentials).
    void CheckPassword(const CallPtr& call, const std::string& email, const std::string& password,
                       std::function<void(const Account&)> valid);
    // Queues password work for the call's client address; refuses the call at once when the
    // queue is full, and drops the work unbegun when its client has gone or it has waited too
    // long.
    void Hash(const CallPtr& call, std::function<void()> work);
    const PasswordHasher& Passwords() const { return passwords_; }
    // Runs `apply` in the writer's next transaction and `reply` once it is durable; a failure
    // answers 500.
    void Write(const CallPtr& call, std::function<void(Database&)> apply,
               std::function<void(const CallPtr&)> reply);
    // Makes a reset code for the account and delivers it as "forgot-password" does, off the
    // request path; `sent` is told on that thread whether it went out.
    void QueueCode(const CallPtr& call, Account account, std::function<void(bool)> sent);

  private:
    void Route(const CallPtr& call);
    bool Authenticate(const CallPtr& call);
    // The token's account while it is live; notes its use now and then.
    std::optional<std::int64_t> LiveAccount(const std::string& tokenHash);
    bool OwnsUserId(const CallPtr& call, const std::string& userId);
    bool OwnsFormUserId(const CallPtr& call);

    void SignIn(const CallPtr& call);
    void FinishSignIn(const CallPtr& call, std::int64_t accountId);
    void SignOut(const CallPtr& call);
    void ForgotPassword(const CallPtr& call);
    // On the reset thread: makes a code for the address if it has an account and delivers it.
    void SendCode(const std::string& email, TimePoint now);
    // Makes, stores and delivers a code for the account; false (and a log line) when it failed.
    bool DeliverCode(const Account& account, TimePoint now);
    void ConfirmCode(const CallPtr& call);
    void SubmitScore(const CallPtr& call);
    void OwnScores(const CallPtr& call);
    void TopScorers(const CallPtr& call);
    void Catalogue(const CallPtr& call);
    void LikeVideo(const CallPtr& call);
    void ViewVideo(const CallPtr& call);
    // A like or a view: "video_id" names the video and `countField` must be 1. `count` applies
    // it and answers the new count, or none for an unknown video; `answer` replies with it.
    using VideoCounter = std::optional<std::int64_t> (*)(Database& db, std::int64_t accountId,
                                                         std::int64_t videoId);
    void CountVideo(const CallPtr& call, const char* countField, VideoCounter count,
                    std::function<void(const CallPtr&, std::int64_t)> answer);
    void VoucherTotal(const CallPtr& call);
    void ClaimVoucher(const CallPtr& call);

    int EventDay();

    ApiSettings settings_;
    CodeHasher codeHasher_;
    PasswordHasher passwords_;
    RewardDraw rewards_;
    std::unique_ptr<SignInThrottle> signInThrottle_;
    std::unique_ptr<RateLimiter> codeRequestsByAddress_;
    std::unique_ptr<RateLimiter> codeRequestsByEmail_;
    std::unique_ptr<RateLimiter> codeFailuresByAddress_;
    ReadConnections& reads_;
    GroupCommitter& writer_;
    TaskPool hashing_;
    // Codes are made and delivered off the request path, so the answer is the same work for
    // addresses with and without an account, and delivery stays off the writer's thread.
    TaskPool resetting_;
};

}  // namespace fairo::server
