// A chat client as the service sees it: who it is and somewhere to deliver messages. Deliver
// may be called from any thread; the connection writes on its own strand.
#pragma once

#include <cstdint>
#include <string>

#include "rooms/RoomMember.h"  // Body

namespace fairo::server {

class ChatMember {
  public:
    ChatMember(std::int64_t account, std::string name)
        : account_(account), name_(std::move(name)) {}
    virtual ~ChatMember() = default;

    virtual void Deliver(Body body) = 0;

    std::int64_t Account() const { return account_; }
    // The account's own name: the only sender a line of this member can show.
    const std::string& Name() const { return name_; }

  private:
    const std::int64_t account_;
    const std::string name_;
};

}  // namespace fairo::server
