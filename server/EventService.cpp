/*
 * Assembles the service over one data directory and one database source, and tells whose bearer
 * token a header carries. Both APIs get the same settings, read connections and writer. Stopping
 * works inwards, from the APIs to the writer they submit to.
 */
#include "EventService.h"

#include "security/CodeHasher.h"
#include "store/Accounts.h"

namespace fairo::server {

namespace {

ApiSettings WithData(ApiSettings settings, const DataDirectory& data, const MediaEndpoints& media) {
    settings.outbox = data.OutboxFile();
    settings.mediaFolder = media.Folder();
    // Holds a reference, so the media endpoints must outlive both APIs; being declared before them
    // in the class, they are destroyed after them.
    settings.mediaAddress = [&media](const std::string& stored) {
        return media.AddressOf(stored);
    };
    return settings;
}

}  // namespace

EventService::EventService(const std::filesystem::path& dataDir, const std::string& database,
                           ApiSettings settings)
    : data_(dataDir, database),
      media_(data_.Folder() / "media", data_.Folder() / "media.key", settings.clock),
      writer_(data_.Source()),
      reads_(data_.Source()),
      api_(WithData(settings, data_, media_), CodeHasher(data_.CodeKeyFile()), reads_, writer_,
           data_.Source().Shared()),
      organiser_(WithData(settings, data_, media_), api_, reads_, writer_) {}

EventService::~EventService() {
    Stop();
}

std::optional<std::int64_t> EventService::AccountFor(std::string_view authorization) {
    return api_.AccountFor(authorization);
}

std::optional<ChatIdentity> EventService::IdentityFor(std::string_view authorization) {
    const auto account = AccountFor(authorization);
    if (!account) {
        return std::nullopt;
    }
    const auto found = reads_.With([&](Database& db) { return Accounts::FindById(db, *account); });
    if (!found) {
        return std::nullopt;
    }
    return ChatIdentity{found->id, found->name};
}

void EventService::Stop() {
    // The writer stops last: tasks still queued in the API may submit writes, and delivering a
    // reset code waits for its commit.
    organiser_.Stop();
    api_.Stop();
    writer_.Stop();
}

}  // namespace fairo::server
