// The organisers' page below "/organiser/": its files, and its JSON endpoints below
// "/organiser/api/". Every endpoint but the sign-in needs the session cookie of a signed-in
// organiser, and every change (every method but GET) also the session's CSRF token in the
// X-CSRF-Token header; a participant's token or password opens nothing here. Sessions live in
// the event database, so any instance answers any request. Sign-in meets the app's limits: the
// same throttle per account and client address, the same hashing queue. Every change is
// written to the audit log in the change's own transaction. Handle never throws; every reply
// goes through the responder exactly once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/ApiSettings.h"
#include "api/EventApi.h"
#include "api/TaskPool.h"
#include "db/GroupCommitter.h"
#include "db/ReadConnections.h"
#include "http/HttpRequest.h"
#include "http/HttpResponse.h"
#include "organiser/LiveFeed.h"
#include "store/OrganiserSessions.h"
#include "store/Videos.h"

namespace fairo::server {

class OrganiserApi {
  public:
    static constexpr std::string_view kPrefix = "/organiser";

    OrganiserApi(const ApiSettings& settings, EventApi& participants, ReadConnections& reads,
                 GroupCommitter& writer);

    // "/organiser", and anything below "/organiser/".
    static bool Handles(std::string_view target) {
        const std::string_view path = target.substr(0, target.find('?'));
        return path == kPrefix || (path.starts_with(kPrefix) && path[kPrefix.size()] == '/');
    }
    void Handle(HttpRequest request, Responder respond);
    // Whether a request, judged on its header before its body is read, may send a body as
    // large as a video: an upload of a video by a signed-in organiser with the session's
    // CSRF token. Any other request keeps the listener's usual small limit.
    bool AdmitsUpload(const HttpRequest& header);
    // Ends the live feeds; call before stopping the listener's threads.
    void Stop();

  private:
    void Route(const CallPtr& call, std::string_view name);
    // The organiser's live session from the cookie (and for a change its CSRF token), or a
    // refusal (401, 403).
    bool Authorise(const CallPtr& call, bool change);
    // Writes what the call's organiser did, inside the transaction of the change.
    void Audit(Database& db, const CallPtr& call, std::string_view action, std::string_view detail);

    void SignIn(const CallPtr& call);
    void SignOut(const CallPtr& call);
    void CurrentSession(const CallPtr& call);
    void Leaderboard(const CallPtr& call);
    void Live(const CallPtr& call);
    void FindParticipants(const CallPtr& call);
    void AddParticipant(const CallPtr& call);
    void ImportParticipants(const CallPtr& call);
    void ResetPassword(const CallPtr& call);
    void DisableParticipant(const CallPtr& call);
    void AuditEntries(const CallPtr& call);
    void EventDays(const CallPtr& call);
    void SetEventStart(const CallPtr& call);
    void SetRewardWeights(const CallPtr& call);
    void VouchersClaimed(const CallPtr& call);
    void ExportVouchers(const CallPtr& call);
    void VideoCatalogue(const CallPtr& call);
    void AddVideo(const CallPtr& call);
    // On the probing thread: stores and probes the upload's files, then adds the video.
    void StoreVideo(const CallPtr& call, Video video, std::string_view videoBytes,
                    std::string_view thumbnailBytes);
    void EditVideo(const CallPtr& call);
    void RemoveVideo(const CallPtr& call);
    void Charts(const CallPtr& call);

    // The live leaderboard: what moves it, and what it shows as one line of JSON.
    static std::int64_t LeaderboardVersion(Database& db);
    static std::string LeaderboardView(Database& db);

    LogSink log_;
    Clock clock_;
    SessionPolicy sessions_;
    UploadSettings uploads_;
    std::filesystem::path mediaFolder_;
    std::function<std::string(const std::string&)> mediaAddress_;
    std::vector<RewardWeight> defaultWeights_;
    EventApi& participants_;
    ReadConnections& reads_;
    GroupCommitter& writer_;
    LiveFeed leaderboard_;
    // Uploads are written and probed here, off the network and writer threads.
    TaskPool probing_;
};

}  // namespace fairo::server
