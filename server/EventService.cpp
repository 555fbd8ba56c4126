#include "EventService.h"

#include "security/CodeHasher.h"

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

void EventService::Stop() {
    api_.Stop();
    writer_.Stop();
}

}  // namespace fairo::server
