/*
 * Joins the data directory, the database writer and the read connections to the API, building them
 * in declaration order because the later ones need paths or references from the earlier.
 */
#include "EventService.h"

#include "security/CodeHasher.h"
#include "security/Tokens.h"
#include "store/Sessions.h"

namespace fairo::server {

namespace {

ApiSettings WithOutbox(ApiSettings settings, const DataDirectory& data) {
    settings.outbox = data.OutboxFile();
    return settings;
}

}  // namespace

EventService::EventService(const std::filesystem::path& dataDir, ApiSettings settings)
    : data_(dataDir),
      writer_(data_.DatabaseFile()),
      reads_(data_.DatabaseFile()),
      api_(WithOutbox(std::move(settings), data_), CodeHasher(data_.CodeKeyFile()), reads_,
           writer_) {}

EventService::~EventService() {
    Stop();
}

std::optional<std::int64_t> EventService::AccountFor(std::string_view authorization) {
    const auto token = BearerToken(authorization);
    if (!token) {
        return std::nullopt;
    }
    // Sessions are looked up by the token's hash, not by the token itself.
    const std::string hash = HashToken(*token);
    return reads_.With([&](Database& db) { return Sessions::Find(db, hash); });
}

void EventService::Stop() {
    // The API goes first, so that work it is still finishing can reach the writer.
    api_.Stop();
    writer_.Stop();
}

}  // namespace fairo::server
