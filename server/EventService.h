// Everything of the event server but the network: the data directory, the writer, the read
// connections, the API and the organisers' page. The network listener feeds it requests; the fuzz
// target and tests may call Handle directly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "api/ApiSettings.h"
#include "api/EventApi.h"
#include "api/MediaEndpoints.h"
#include "chat/ChatService.h"
#include "db/GroupCommitter.h"
#include "db/ReadConnections.h"
#include "organiser/OrganiserApi.h"
#include "store/DataDirectory.h"

namespace fairo::server {

class EventService {
  public:
    // settings.outbox is set to the data directory's outbox. `database` is empty for the data
    // directory's SQLite file, or a "postgresql://" address.
    EventService(const std::filesystem::path& dataDir, const std::string& database,
                 ApiSettings settings);
    ~EventService();
    EventService(const EventService&) = delete;
    EventService& operator=(const EventService&) = delete;

    void Handle(HttpRequest request, Responder respond) {
        if (MediaEndpoints::Handles(request.target))
            return media_.Handle(request, respond);
        if (OrganiserApi::Handles(request.target))
            return organiser_.Handle(std::move(request), std::move(respond));
        api_.Handle(std::move(request), std::move(respond));
    }
    // Whether the request may send a body as large as an organiser's upload.
    bool AdmitsUpload(const HttpRequest& header) { return organiser_.AdmitsUpload(header); }
    // The account an "Authorization: Bearer TOKEN" header signs in, while the token is live.
    std::optional<std::int64_t> AccountFor(std::string_view authorization);
    // The account and its name, for the chat.
    std::optional<ChatIdentity> IdentityFor(std::string_view authorization);
    // The database's one writer, for services beside the API.
    GroupCommitter& Writer() { return writer_; }
    const DataDirectory& Data() const { return data_; }
    // Finishes the work in flight and commits what is queued; later requests fail.
    void Stop();

  private:
    DataDirectory data_;
    MediaEndpoints media_;
    GroupCommitter writer_;
    ReadConnections reads_;
    EventApi api_;
    OrganiserApi organiser_;
};

}  // namespace fairo::server
