// The chat channels: who follows which channel, their lines kept in the database, who may
// follow a room's channel, and how fast each player may talk. Connections hand it what they
// read; it answers through each member's Deliver. A subscription and a line both pass through
// the database writer, which finishes them in the order they came, so a new subscriber's
// history and the live lines after it neither overlap nor leave a gap.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Clock.h"
#include "chat/ChatMember.h"
#include "chat/ChatMessage.h"
#include "chat/ChatSettings.h"

namespace fairo::server {

class GroupCommitter;
class InstanceBus;
class RoomService;

// Who a connection signs in as.
struct ChatIdentity {
    std::int64_t account = 0;
    std::string name;
};

class ChatService {
  public:
    // The identity a request's Authorization header signs in, if any.
    using Authenticator = std::function<std::optional<ChatIdentity>(std::string_view)>;

    // `writer`, `rooms` and `bus` must outlive the service; the writer must finish its jobs
    // (Stop) before the service goes. With a bus, the instances that share it share their
    // channels: lines and statuses go to the others' subscribers too.
    ChatService(ChatSettings settings, Clock clock, Authenticator authenticate,
                GroupCommitter& writer, const RoomService& rooms, InstanceBus* bus = nullptr);
    ~ChatService();
    ChatService(const ChatService&) = delete;
    ChatService& operator=(const ChatService&) = delete;

    const ChatSettings& Settings() const;
    std::optional<ChatIdentity> Authenticate(std::string_view authorization) const;

    // A request of a connected member. Refusals go to the member alone; the answer is false
    // when the request was refused, so the connection can count abuse.
    bool Handle(const std::shared_ptr<ChatMember>& member, const ChatRequest& request);
    // The member's connection has ended: its subscriptions go and the others see it offline.
    void Gone(const ChatMember& member);
    // A line or status another instance shared.
    void FromInstance(std::string_view message);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fairo::server
