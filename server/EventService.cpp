#include "EventService.h"

#include "security/CodeHasher.h"

namespace fairo::server {

namespace {

ApiSettings WithOutbox(ApiSettings settings, const DataDirectory& data) {
    settings.outbox = data.Outbox();
    return settings;
}

}  // namespace

EventService::EventService(const std::filesystem::path& dataDir, ApiSettings settings)
    : data_(dataDir),
      writer_(data_.Database()),
      reads_(data_.Database()),
      api_(WithOutbox(std::move(settings), data_), CodeHasher(data_.CodeKey()), reads_, writer_) {}

EventService::~EventService() {
    Stop();
}

void EventService::Stop() {
    api_.Stop();
    writer_.Stop();
}

}  // namespace fairo::server
