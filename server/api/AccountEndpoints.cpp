// Sign-in, sign-out and password reset.
#include <sodium.h>

#include <cstdio>
#include <ctime>

#include "api/ApiCall.h"
#include "api/EventApi.h"
#include "security/PrivateFile.h"
#include "security/Tokens.h"
#include "store/Accounts.h"
#include "store/EventSchedule.h"
#include "store/ResetCodes.h"
#include "store/Sessions.h"

namespace fairo::server {

namespace {

constexpr const char* kWrongCredentials = "The email or password is incorrect";
constexpr const char* kBadCode = "The code is wrong, used or expired";

std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string NewCode() {
    char code[8];
    std::snprintf(code, sizeof code, "%06u", randombytes_uniform(1'000'000));
    return code;
}

std::string UtcStamp(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

bool IsSixDigits(const std::string& code) {
    return code.size() == 6 && code.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

void EventApi::SignIn(const CallPtr& call) {
    const auto email = call->fields.Get("email");
    const auto password = call->fields.Get("password");
    if (!email || !password) {
        return call->RefuseWithData(400, nlohmann::json::array({"Email and password are required"}),
                                    "Email and password are required");
    }
    const TimePoint now = settings_.clock();
    auto byAccount = signInByAccount_.Admit("account:" + LowerCase(*email), now);
    auto byAddress =
        byAccount ? signInByAddress_.Admit(call->request.clientAddress, now) : std::nullopt;
    if (!byAccount || !byAddress) {
        constexpr const char* kMessage = "Too many failed sign-ins; please try again later";
        return call->RefuseWithData(429, nlohmann::json::array({kMessage}), kMessage);
    }
    auto attempts = std::make_shared<std::pair<RateLimiter::Attempt, RateLimiter::Attempt>>(
        std::move(*byAccount), std::move(*byAddress));
    auto account = reads_.With([&](Database& db) { return Accounts::FindByEmail(db, *email); });

    // Argon2 takes tens of milliseconds: off the network threads.
    hashing_.Post([this, call, account = std::move(account), password = *password, attempts] {
        try {
            const bool valid = account ? passwords_.Verify(password, account->passwordHash)
                                       : (passwords_.VerifyNothing(password), false);
            if (!valid) {
                const TimePoint failedAt = settings_.clock();
                attempts->first.Fail(failedAt);
                attempts->second.Fail(failedAt);
                return call->RefuseWithData(401, nlohmann::json::array({kWrongCredentials}),
                                            kWrongCredentials);
            }
            FinishSignIn(call, account->id);
        } catch (const std::exception& error) {
            settings_.log(std::string("sign-in failed: ") + error.what());
            call->Fail();
        }
    });
}

void EventApi::FinishSignIn(const CallPtr& call, std::int64_t accountId) {
    const int day = EventDay();
    if (day < 1) {
        constexpr const char* kMessage = "Fairo not started yet";
        return call->RefuseWithData(403, kMessage, kMessage);
    }
    struct Outcome {
        std::string token = NewBearerToken();
        bool firstTime = false;
        Account account;
    };
    auto outcome = std::make_shared<Outcome>();
    const std::int64_t now = UnixSeconds(settings_.clock());
    Write(
        call,
        [this, outcome, accountId, now](Database& db) {
            Sessions::Add(db, HashToken(outcome->token), accountId, now, settings_.tokens);
            outcome->firstTime = Accounts::MarkSignedIn(db, accountId);
            outcome->account = Accounts::FindById(db, accountId).value();
        },
        [outcome, day](const CallPtr& done) {
            done->Ok({{"bearer_token", outcome->token},
                      {"totalScore", outcome->account.total},
                      {"fairo_day", day},
                      {"data",
                       {{"id", outcome->account.id},
                        {"name", outcome->account.name},
                        {"login_first_time", outcome->firstTime ? 1 : 0}}}});
        });
}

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
    const auto account =
        reads_.With([&](Database& db) { return Accounts::FindByEmail(db, *email); });
    auto code = std::make_shared<std::string>();
    const TimePoint now = settings_.clock();
    const std::int64_t expiresAt = UnixSeconds(now + settings_.codeLifetime);
    // An unknown address goes through the writer as well, so both answers take as long.
    Write(
        call,
        [this, code, account, now, expiresAt](Database& db) {
            if (!account) {
                return;
            }
            // A clash with another live code is rare (one live code per account); draw again.
            for (int attempt = 0; attempt < 64; ++attempt) {
                std::string candidate = NewCode();
                if (ResetCodes::Replace(db, account->id, codeHasher_.Hash(candidate), expiresAt,
                                        UnixSeconds(now))) {
                    *code = std::move(candidate);
                    return;
                }
            }
            throw DatabaseError("no free reset code");
        },
        [this, code, account, now](const CallPtr& done) {
            if (account) {
                AppendPrivateFile(settings_.outbox,
                                  UtcStamp(now) + " " + account->email + " code " + *code + "\n");
            }
            done->Ok({{"message", "If the address has an account, a code has been sent to it"}});
        });
}

void EventApi::ConfirmCode(const CallPtr& call) {
    const auto code = call->fields.Get("otp_code");
    const auto password = call->fields.Get("password");
    if (!code || !password || password->empty()) {
        return call->Refuse(400, "The fields otp_code and password are required");
    }
    const TimePoint now = settings_.clock();
    auto byAddress = codeByAddress_.Admit(call->request.clientAddress, now);
    auto inTotal = byAddress ? codeTotal_.Admit("all", now) : std::nullopt;
    if (!byAddress || !inTotal) {
        return call->Refuse(429, "Too many wrong codes; please try again later");
    }
    auto attempts = std::make_shared<std::pair<RateLimiter::Attempt, RateLimiter::Attempt>>(
        std::move(*byAddress), std::move(*inTotal));
    auto refuse = [this, attempts](const CallPtr& failed) {
        const TimePoint failedAt = settings_.clock();
        attempts->first.Fail(failedAt);
        attempts->second.Fail(failedAt);
        failed->Refuse(400, kBadCode);
    };
    const std::string codeHash = codeHasher_.Hash(*code);
    const bool live = IsSixDigits(*code) && reads_.With([&](Database& db) {
        return ResetCodes::FindLive(db, codeHash, UnixSeconds(now)).has_value();
    });
    if (!live) {
        return refuse(call);
    }
    // Hash the new password only for a code that exists, then consume the code in the same
    // transaction that sets the password, so a code confirms once even when raced.
    hashing_.Post([this, call, codeHash, password = *password, refuse] {
        try {
            auto consumed = std::make_shared<bool>(false);
            Write(
                call,
                [this, codeHash, consumed, hash = passwords_.Hash(password)](Database& db) {
                    const auto account =
                        ResetCodes::Consume(db, codeHash, UnixSeconds(settings_.clock()));
                    if (account) {
                        Accounts::SetPassword(db, *account, hash);
                        Sessions::RevokeAll(db, *account);
                        *consumed = true;
                    }
                },
                [consumed, refuse](const CallPtr& done) {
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
