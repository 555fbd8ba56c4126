// Sign-in, sign-out and password reset.
#include <ctime>
#include <future>
#include <variant>

#include "api/ApiCall.h"
#include "api/EventApi.h"
#include "security/PrivateFile.h"
#include "security/ResetCode.h"
#include "security/Tokens.h"
#include "store/Accounts.h"
#include "store/EventSchedule.h"
#include "store/Figures.h"
#include "store/ResetCodes.h"
#include "store/Sessions.h"

namespace fairo::server {

namespace {

constexpr const char* kWrongCredentials = "The email or password is incorrect";
constexpr const char* kBadCode = "The code is wrong, used or expired";

// Counts one request against a limit; false when the key's allowance is used up.
bool Counted(RateLimiter& limiter, const std::string& key, TimePoint now) {
    auto attempt = limiter.Admit(key, now);
    if (attempt) {
        // Failing the attempt as soon as it is admitted makes a limiter of failures count every
        // admitted request.
        attempt->Fail(now);
    }
    return attempt.has_value();
}

// Whole seconds in UTC; the fraction is dropped. A four-digit year gives 20 characters and the
// terminator, well within the 32 bytes. gmtime_r fills the caller's own struct, so threads do not
// share a buffer.
std::string UtcStamp(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

void EventApi::SignIn(const CallPtr& call) {
    const auto email = call->fields.Get("email");
    const auto password = call->fields.Get("password");
    if (!email || !password) {
        return call->RefuseWithData(400, nlohmann::json::array({"Email and password are required"}),
                                    "Email and password are required");
    }
    // The role is looked at only after the password has proved right, so a wrong guess gets the
    // same 401 for an organiser's address as for any other.
    CheckPassword(call, *email, *password, [this, call](const Account& account) {
        if (account.role == Role::Organiser) {
            constexpr const char* kMessage = "Organisers sign in on the organisers' page";
            return call->RefuseWithData(403, nlohmann::json::array({kMessage}), kMessage);
        }
        FinishSignIn(call, account.id);
    });
}

// Admits the attempt, then looks up the account and verifies the password on a hashing thread.
// `valid` runs on that thread, and only for a right password; in every other case the call has
// been answered here. What `valid` throws is logged and answered with 500.
void EventApi::CheckPassword(const CallPtr& call, const std::string& email,
                             const std::string& password,
                             std::function<void(const Account&)> valid) {
    // The key joins account and client address, so failures from one address do not lock the owner
    // out at another.
    auto admitted = signInThrottle_->Admit(
        Accounts::EmailKey(email) + " from " + call->request.clientAddress, settings_.clock());
    if (const auto* wait = std::get_if<std::chrono::seconds>(&admitted)) {
        return call->RefuseFor(429, *wait,
                               "Too many failed sign-ins; please try again in " +
                                   std::to_string(wait->count()) + " seconds");
    }
    // Shared, because the attempt has to stay open after this function returns, until the hashing
    // task knows how it ended.
    auto attempt = std::make_shared<SignInThrottle::Attempt>(
        std::move(std::get<SignInThrottle::Attempt>(admitted)));
    // Argon2 takes tens of milliseconds: off the network threads. The account is looked up
    // there too, so a sign-in refused for a full queue costs no read.
    Hash(call, [this, call, email, password, attempt, valid = std::move(valid)] {
        try {
            const auto account =
                reads_.With([&](Database& db) { return Accounts::FindByEmail(db, email); });
            // For an unknown email the comma expression runs VerifyNothing and yields false, so
            // that case also goes through the hasher and ends in the same 401 and text.
            const bool right = account ? passwords_.Verify(password, account->passwordHash)
                                       : (passwords_.VerifyNothing(password), false);
            if (!right) {
                attempt->Fail(settings_.clock());
                return call->RefuseWithData(401, nlohmann::json::array({kWrongCredentials}),
                                            kWrongCredentials);
            }
            // Settled before `valid` runs: a right password is no failure, even if the sign-in is
            // then refused for the role, the event's start or a disabled account.
            attempt->Succeed();
            valid(*account);
        } catch (const std::exception& error) {
            settings_.log(std::string("sign-in failed: ") + error.what());
            call->Fail();
        }
    });
}

// Issues a token once the event has begun. The write and the reply run later, on the writer's
// side, and share one Outcome: the transaction fills it and the reply reads it.
void EventApi::FinishSignIn(const CallPtr& call, std::int64_t accountId) {
    const int day = EventDay();
    // EventDay gives 0 when no start is set, so an event without a schedule is refused like one
    // that has not begun.
    if (day < 1) {
        constexpr const char* kMessage = "Fairo not started yet";
        return call->RefuseWithData(403, kMessage, kMessage);
    }
    struct Outcome {
        // Made with the Outcome, before the write is queued. The database gets only its hash; the
        // token itself leaves in the reply and cannot be read back later.
        std::string token = NewBearerToken();
        bool firstTime = false;
        Account account;
    };
    auto outcome = std::make_shared<Outcome>();
    const std::int64_t now = UnixSeconds(settings_.clock());
    Write(
        call,
        [this, outcome, accountId, now](Database& db) {
            // Read in the transaction that adds the token, so an account disabled while its
            // password was being checked gets none.
            outcome->account = Accounts::FindById(db, accountId).value();
            // Returning without a change lets the transaction end normally; the reply then sees
            // the same flag and answers 403 in place of the token.
            if (outcome->account.disabled) {
                return;
            }
            Sessions::Add(db, HashToken(outcome->token), accountId, now, settings_.tokens);
            outcome->firstTime = Accounts::MarkSignedIn(db, accountId);
            Figures::NoteSignIn(db, accountId, now);
        },
        [outcome, day](const CallPtr& done) {
            if (outcome->account.disabled) {
                constexpr const char* kMessage = "This account has been disabled";
                return done->RefuseWithData(403, nlohmann::json::array({kMessage}), kMessage);
            }
            done->Ok({{"bearer_token", outcome->token},
                      {"totalScore", outcome->account.total},
                      {"fairo_day", day},
                      {"data",
                       {{"id", outcome->account.id},
                        {"name", outcome->account.name},
                        {"login_first_time", outcome->firstTime ? 1 : 0}}}});
        });
}

// Revokes just the token that made this request, so the account's other sessions stay signed in.
// The id in the path must be the caller's own; OwnsUserId has already sent the refusal when it is
// not.
void EventApi::SignOut(const CallPtr& call) {
    if (!OwnsUserId(call, call->pathArgument)) {
        return;
    }
    Write(
        call, [hash = call->tokenHash](Database& db) { Sessions::Revoke(db, hash); },
        [](const CallPtr& done) {
            done->Ok({{"data", "Signed out"}});
        });
}

void EventApi::ForgotPassword(const CallPtr& call) {
    const auto email = call->fields.Get("email");
    if (!email || email->empty()) {
        return call->Refuse(400, "The field email is required");
    }
    // Everything up to the answer is the same for addresses with and without an account.
    const TimePoint now = settings_.clock();
    // The order matters: || stops at the first refusal, so an address past its own limit no longer
    // uses up the allowance of the emails it names. With the default limits, a sixth request for
    // one email within the hour is refused, whichever address it comes from.
    if (!Counted(*codeRequestsByAddress_, call->request.clientAddress, now) ||
        !Counted(*codeRequestsByEmail_, Accounts::EmailKey(*email), now)) {
        return call->Refuse(429, "Too many codes were asked for; please try again later");
    }
    // The task takes `now` from the request, so time spent in the queue counts against the code's
    // lifetime.
    const auto admission =
        resetting_.Post(call->request.clientAddress, [this, email = *email, now](bool run) {
            // This task has no reply of its own to give, so a dropped one can only be logged.
            if (!run) {
                return settings_.log("a reset code was not sent: the reset queue was full");
            }
            SendCode(email, now);
        });
    if (admission != TaskPool::Admission::Queued) {
        return call->RefuseBusy(admission == TaskPool::Admission::KeyFull ? 429 : 503);
    }
    call->Ok({{"message", "If the address has an account, a code has been sent to it"}});
}

// Runs on the reset queue, apart from the reply. An unknown address ends here without a trace, and
// errors go to the log, since the client has been told the same either way.
void EventApi::SendCode(const std::string& email, TimePoint now) {
    try {
        const auto account =
            reads_.With([&](Database& db) { return Accounts::FindByEmail(db, email); });
        if (account) {
            DeliverCode(*account, now);
        }
    } catch (const std::exception& error) {
        settings_.log(std::string("sending a reset code failed: ") + error.what());
    }
}

// Unlike ForgotPassword, this lets the caller learn the result: `sent` receives whether the code
// was delivered and has to answer the call. It is not run when the queue refuses or drops the
// task; the busy reply is sent instead.
void EventApi::QueueCode(const CallPtr& call, Account account, std::function<void(bool)> sent) {
    const auto admission = resetting_.Post(
        call->request.clientAddress,
        [this, call, account = std::move(account), sent = std::move(sent)](bool run) {
            if (!run) {
                return call->RefuseBusy(503);
            }
            sent(DeliverCode(account, settings_.clock()));
        });
    if (admission != TaskPool::Admission::Queued) {
        call->RefuseBusy(admission == TaskPool::Admission::KeyFull ? 429 : 503);
    }
}

// Stores the code's hash, waits for the commit, then appends the code to the outbox. It blocks its
// thread, so it must not be called on the writer's thread, which would then wait for itself.
// Failures are logged and returned as false.
bool EventApi::DeliverCode(const Account& account, TimePoint now) {
    try {
        // 60 bits: a clash with a live code would be a fault of the random source.
        const std::string code = NewResetCode();
        std::promise<void> stored;
        // Capturing locals by reference works only because this function waits below until the
        // writer has reported back. The code expires at `now` plus the lifetime: with the default
        // hour, one made at second 1000 ends at 4600.
        writer_.Submit({[&](Database& db) {
                            if (!ResetCodes::Add(db, account.id, codeHasher_.Hash(code),
                                                 UnixSeconds(now + settings_.codeLifetime),
                                                 UnixSeconds(now))) {
                                throw DatabaseError("a new reset code is already live");
                            }
                        },
                        [&stored](std::exception_ptr error) {
                            // An error from the transaction or its commit is passed through the
                            // promise and thrown again by get(), so the outbox line is not
                            // written.
                            error ? stored.set_exception(error) : stored.set_value();
                        }});
        // Delivered only once it is durable, so a code in the outbox always works.
        stored.get_future().get();
        AppendPrivateFile(settings_.outbox,
                          UtcStamp(now) + " " + account.email + " code " + code + "\n");
        return true;
    } catch (const std::exception& error) {
        settings_.log(std::string("sending a reset code failed: ") + error.what());
        return false;
    }
}

// Checks the code cheaply first, then hashes the new password, then consumes the code. Only wrong
// codes count against the address; missing fields are refused before the limiter is asked.
void EventApi::ConfirmCode(const CallPtr& call) {
    const auto typed = call->fields.Get("otp_code");
    const auto password = call->fields.Get("password");
    if (!typed || !password || password->empty()) {
        return call->Refuse(400, "The fields otp_code and password are required");
    }
    const TimePoint now = settings_.clock();
    auto admitted = codeFailuresByAddress_->Admit(call->request.clientAddress, now);
    if (!admitted) {
        return call->Refuse(429, "Too many wrong codes; please try again later");
    }
    auto attempt = std::make_shared<RateLimiter::Attempt>(std::move(*admitted));
    // Used both before hashing and after the write, so a code that never existed and one lost to a
    // race get the same answer and both count as failures.
    auto refuse = [this, attempt](const CallPtr& failed) {
        attempt->Fail(settings_.clock());
        failed->Refuse(400, kBadCode);
    };
    const auto code = ReadResetCode(*typed);
    const std::string codeHash = code ? codeHasher_.Hash(*code) : std::string();
    // The && skips the database when the typed text is not a code, so the empty hash is never
    // looked up.
    const bool live = code && reads_.With([&](Database& db) {
        return ResetCodes::FindLive(db, codeHash, UnixSeconds(now)).has_value();
    });
    if (!live) {
        return refuse(call);
    }
    // Hash the new password only for a code that exists, then consume the code in the same
    // transaction that sets the password, so a code confirms once even when raced.
    Hash(call, [this, call, codeHash, password = *password, refuse] {
        try {
            // Carries the transaction's result to the reply: it stays false when the code was no
            // longer there to consume.
            auto consumed = std::make_shared<bool>(false);
            // The capture computes the password hash here, on the hashing thread, before anything
            // is queued; inside the transaction it would hold up every other write.
            Write(
                call,
                [this, codeHash, consumed, hash = passwords_.Hash(password)](Database& db) {
                    // The clock is read again, so a code that expired while the request waited for
                    // hashing or the writer is refused.
                    const auto account =
                        ResetCodes::Consume(db, codeHash, UnixSeconds(settings_.clock()));
                    // Revoking every session along with the password ends the tokens issued under
                    // the old one. Both happen in the transaction that uses up the code, so none
                    // of the three can take effect alone.
                    if (account) {
                        Accounts::SetPassword(db, *account, hash);
                        Sessions::RevokeAll(db, *account);
                        *consumed = true;
                    }
                },
                [consumed, refuse](const CallPtr& done) {
                    // Two requests with one code can both pass the first check, but their
                    // transactions run one after the other: the first consumes it, the second
                    // finds nothing and gets the 400.
                    if (!*consumed) {
                        return refuse(done);
                    }
                    done->Ok({{"message", "The password has been changed"}});
                });
        } catch (const std::exception& error) {
            settings_.log(std::string("password reset failed: ") + error.what());
            call->Fail();
        }
    });
}

}  // namespace fairo::server
