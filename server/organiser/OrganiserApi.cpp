/*
 * Takes each request below "/organiser", sends page files to OrganiserPages and hands everything
 * under "api/" to an endpoint picked from one table. Route checks the name, the method, the
 * session and the form in that order, so an endpoint starts with its fields parsed and, where the
 * table asks for a session, the account known. Reads go through reads_, while sign-in and sign-out
 * change sessions through participants_.Write together with their audit entry. The ApiCall is
 * shared by all the callbacks of a request and carries its state from one step to the next.
 */
#include "organiser/OrganiserApi.h"

#include "api/ApiCall.h"
#include "organiser/OrganiserPages.h"
#include "organiser/SessionCookie.h"
#include "security/Tokens.h"
#include "store/Accounts.h"
#include "store/AuditLog.h"

namespace fairo::server {

namespace {

constexpr std::string_view kApi = "api/";
// Must stay equal to kPrefix, "/", kApi and the "videos" row of the route table; if they drift
// apart, AdmitsUpload no longer recognises the upload.
constexpr std::string_view kUploadPath = "/organiser/api/videos";
// Uploads waiting for the probe: a few per organiser's address, a few more in all.
constexpr QueueLimits kUploadQueue{2, 8};

}  // namespace

// participants, reads and writer are kept as references and must outlive this object. Members are
// destroyed in reverse order of declaration, so probing_, declared last, goes first, while the
// members its tasks use still exist.
OrganiserApi::OrganiserApi(const ApiSettings& settings, EventApi& participants,
                           ReadConnections& reads, GroupCommitter& writer)
    : log_(settings.log),
      clock_(settings.clock),
      sessions_(settings.organiser.sessions),
      uploads_(settings.organiser.uploads),
      mediaFolder_(settings.mediaFolder),
      mediaAddress_(settings.mediaAddress),
      defaultWeights_(settings.rewardWeights),
      participants_(participants),
      reads_(reads),
      writer_(writer),
      leaderboard_("leaderboard", LeaderboardVersion, LeaderboardView, reads, settings.log,
                   settings.organiser.feed),
      probing_(1, kUploadQueue) {}

void OrganiserApi::Stop() {
    leaderboard_.Stop();
    probing_.Stop();
}

// Makes the same checks as Authorise but neither answers nor notes the session's use. It decides
// only the size limit: once the body has arrived, the request still passes through Handle and
// Authorise.
bool OrganiserApi::AdmitsUpload(const HttpRequest& header) {
    const std::string_view target = header.target;
    if (header.method != "POST" || target.substr(0, target.find('?')) != kUploadPath) {
        return false;
    }
    const auto id = SessionIdFrom(header.cookie);
    const auto session = id ? reads_.With([&](Database& db) {
        return OrganiserSessions::Find(db, HashToken(*id), UnixSeconds(clock_()), sessions_);
    })
                            : std::nullopt;
    return session && SameSecret(header.csrfToken, session->csrfToken);
}

// Expects a target that Handles accepts; the substr below relies on the path being "/organiser" or
// having a "/" right after it. For "/organiser/api/session" the rest is "api/session" and the name
// "session".
void OrganiserApi::Handle(HttpRequest request, Responder respond) {
    const std::string_view target = request.target;
    const std::string_view path = target.substr(0, target.find('?'));
    // Relative links in the page resolve below the folder only when the address ends in "/". A 308
    // keeps the request's method.
    if (path == kPrefix) {
        HttpResponse moved{308, "", "text/plain"};
        moved.headers.emplace_back("Location", std::string(kPrefix) + "/");
        OrganiserPages::AddSecurityHeaders(moved);
        return respond(std::move(moved));
    }
    const std::string_view rest = path.substr(kPrefix.size() + 1);
    if (!rest.starts_with(kApi)) {
        return respond(OrganiserPages::Serve(request, rest));
    }
    // Taken before the request (and its body, which may be a video) moves into the call.
    const std::string name(rest.substr(kApi.size()));
    auto call = std::make_shared<ApiCall>();
    call->request = std::move(request);
    // Wrapping the responder puts the security headers on every API reply, also one sent from a
    // later callback. Page files do not pass through here, as Serve adds the headers itself.
    call->respond = [respond = std::move(respond)](HttpResponse response) {
        OrganiserPages::AddSecurityHeaders(response);
        respond(std::move(response));
    };
    // Covers only what is thrown while Route runs. A callback that runs after Handle has returned
    // is outside this try.
    try {
        Route(call, name);
    } catch (const std::exception& error) {
        log_(std::string("organiser request failed: ") + error.what());
        call->Fail();
    }
}

void OrganiserApi::Route(const CallPtr& call, std::string_view name) {
    using Endpoint = void (OrganiserApi::*)(const CallPtr&);
    // Form has the fields parsed before the endpoint runs, from the query for a GET and from the
    // body otherwise. Text leaves the body untouched for endpoints that read it themselves, such
    // as the CSV import.
    enum class Body { Form, Text };
    struct Route {
        std::string_view method;
        std::string_view name;
        bool session;  // needs an organiser's session; every POST also its CSRF token
        Body body;
        Endpoint endpoint;
    };
    static constexpr Route kRoutes[] = {
        {"POST", "sign-in", false, Body::Form, &OrganiserApi::SignIn},
        {"POST", "sign-out", true, Body::Form, &OrganiserApi::SignOut},
        {"GET", "session", true, Body::Form, &OrganiserApi::CurrentSession},
        {"GET", "leaderboard", true, Body::Form, &OrganiserApi::Leaderboard},
        {"GET", "live", true, Body::Form, &OrganiserApi::Live},
        {"GET", "participants", true, Body::Form, &OrganiserApi::FindParticipants},
        {"POST", "participants", true, Body::Form, &OrganiserApi::AddParticipant},
        {"POST", "participants/import", true, Body::Text, &OrganiserApi::ImportParticipants},
        {"POST", "participants/reset-password", true, Body::Form, &OrganiserApi::ResetPassword},
        {"POST", "participants/disable", true, Body::Form, &OrganiserApi::DisableParticipant},
        {"GET", "audit", true, Body::Form, &OrganiserApi::AuditEntries},
        {"GET", "event-days", true, Body::Form, &OrganiserApi::EventDays},
        {"POST", "event-days/start", true, Body::Form, &OrganiserApi::SetEventStart},
        {"POST", "event-days/weights", true, Body::Form, &OrganiserApi::SetRewardWeights},
        {"GET", "vouchers", true, Body::Form, &OrganiserApi::VouchersClaimed},
        {"GET", "vouchers.csv", true, Body::Form, &OrganiserApi::ExportVouchers},
        {"GET", "videos", true, Body::Form, &OrganiserApi::VideoCatalogue},
        {"POST", "videos", true, Body::Text, &OrganiserApi::AddVideo},
        {"POST", "videos/edit", true, Body::Form, &OrganiserApi::EditVideo},
        {"POST", "videos/remove", true, Body::Form, &OrganiserApi::RemoveVideo},
        {"GET", "charts", true, Body::Form, &OrganiserApi::Charts},
    };

    const Route* named = nullptr;
    // A name may have one row per method, so a row with the wrong method is remembered while the
    // search goes on. POST "participants" passes the GET row and stops at its own; DELETE
    // "participants" ends with the POST row, which the 405 below then names.
    for (const Route& route : kRoutes) {
        if (route.name != name) {
            continue;
        }
        named = &route;
        if (route.method == call->request.method) {
            break;
        }
    }
    if (named == nullptr) {
        return call->Refuse(404, "No such endpoint");
    }
    if (named->method != call->request.method) {
        return call->Refuse(405, "Use " + std::string(named->method) + " for this endpoint");
    }
    const bool change = named->method != "GET";
    // Authorise has already replied when it returns false, so replying here would answer the
    // request twice. It also runs before the form is parsed, so a caller without a session learns
    // nothing about its fields.
    if (named->session && !Authorise(call, change)) {
        return;
    }
    if (named->body == Body::Form) {
        const std::string_view target = call->request.target;
        const auto question = target.find('?');
        const std::string_view query =
            question == std::string_view::npos ? std::string_view{} : target.substr(question + 1);
        auto fields = FormFields::Parse(change ? std::string_view(call->request.body) : query);
        if (!fields) {
            return call->Refuse(400, "The form is not well-formed");
        }
        call->fields = std::move(*fields);
    }
    (this->*named->endpoint)(call);
}

// On success fills in the call's accountId, tokenHash and csrfToken, which Audit, SignOut and
// CurrentSession rely on. On failure it sends the refusal itself.
bool OrganiserApi::Authorise(const CallPtr& call, bool change) {
    const auto id = SessionIdFrom(call->request.cookie);
    const std::int64_t now = UnixSeconds(clock_());
    // Sessions are looked up by the hash of the cookie's token, never by the token itself.
    const std::string hash = id ? HashToken(*id) : std::string();
    std::optional<OrganiserSession> session;
    if (id) {
        session = reads_.With(
            [&](Database& db) { return OrganiserSessions::Find(db, hash, now, sessions_); });
    }
    if (!session) {
        call->Refuse(401, "Sign in first: no organiser is signed in");
        return false;
    }
    if (change && !SameSecret(call->request.csrfToken, session->csrfToken)) {
        call->Refuse(403, "The change was refused: its CSRF token is missing or wrong");
        return false;
    }
    call->accountId = session->accountId;
    call->tokenHash = hash;
    call->csrfToken = session->csrfToken;
    // The use is written only once the noted one is old enough, so that a busy page does not cause
    // a database write with every request. The request does not wait for it, and a failure is only
    // logged.
    if (now - session->usedAt >= OrganiserSessions::kUseGranularitySeconds) {
        writer_.Submit({[hash, now](Database& db) { OrganiserSessions::NoteUse(db, hash, now); },
                        [this](std::exception_ptr error) {
                            if (error) {
                                log_("noting an organiser session's use failed");
                            }
                        }});
    }
    return true;
}

// Needs call->accountId: Authorise sets it for signed-in calls, SignIn before its own write.
void OrganiserApi::Audit(Database& db, const CallPtr& call, std::string_view action,
                         std::string_view detail) {
    AuditLog::Add(db, call->accountId, action, detail, UnixSeconds(clock_()));
}

void OrganiserApi::SignIn(const CallPtr& call) {
    const auto email = call->fields.Get("email");
    const auto password = call->fields.Get("password");
    if (!email || !password) {
        return call->Refuse(400, "Email and password are required");
    }
    // The role is looked at only in this callback, where the account is at hand, so a
    // participant's account is turned away with 403 and gets no session.
    participants_.CheckPassword(call, *email, *password, [this, call](const Account& account) {
        if (account.role != Role::Organiser || account.disabled) {
            return call->Refuse(403, "Only organisers sign in here");
        }
        // A new session id at every sign-in; the one the browser held, if any, ends.
        const std::string id = NewBearerToken();
        const std::string csrf = NewBearerToken();
        const auto previous = SessionIdFrom(call->request.cookie);
        call->accountId = account.id;
        // Removing the old session, adding the new one and the audit entry share one write. The
        // database gets only the hash of the id; the id itself leaves in the cookie, which is set
        // in the second callback.
        participants_.Write(
            call,
            [this, call, id, csrf, previous](Database& db) {
                if (previous) {
                    OrganiserSessions::Remove(db, HashToken(*previous));
                }
                OrganiserSessions::Add(db, HashToken(id), call->accountId, csrf,
                                       UnixSeconds(clock_()), sessions_);
                Audit(db, call, "signed in", "");
            },
            [id, csrf, account](const CallPtr& done) {
                done->headers.emplace_back("Set-Cookie",
                                           SessionCookie(id, done->request.scheme == "https"));
                done->Ok(
                    {{"data", {{"name", account.name}, {"email", account.email}, {"csrf", csrf}}}});
            });
    });
}

void OrganiserApi::SignOut(const CallPtr& call) {
    participants_.Write(
        call,
        [this, call](Database& db) {
            OrganiserSessions::Remove(db, call->tokenHash);
            Audit(db, call, "signed out", "");
        },
        [](const CallPtr& done) {
            done->headers.emplace_back("Set-Cookie",
                                       SessionCookie("", done->request.scheme == "https"));
            done->Ok({{"message", "Signed out"}});
        });
}

// Hands out the session's CSRF token again, so a reloaded page can go on making changes without a
// new sign-in. An account that no longer exists gets the same 401 as a missing session.
void OrganiserApi::CurrentSession(const CallPtr& call) {
    const auto account =
        reads_.With([&](Database& db) { return Accounts::FindById(db, call->accountId); });
    if (!account) {
        return call->Refuse(401, "Sign in first: no organiser is signed in");
    }
    call->Ok({{"data",
               {{"name", account->name}, {"email", account->email}, {"csrf", call->csrfToken}}}});
}

}  // namespace fairo::server
