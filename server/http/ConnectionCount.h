// Open connections, in all and per client address, against the listener's caps. A connection
// holds its place for its whole life, through a WebSocket upgrade to the rooms or the chat.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace fairo::server {

class ConnectionCount {
  public:
    // One connection's place, given back when it goes.
    class Place {
      public:
        Place(ConnectionCount& count, std::string address)
            : count_(count), address_(std::move(address)) {}
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        ~Place() { count_.Release(address_); }

      private:
        ConnectionCount& count_;
        std::string address_;
    };

    ConnectionCount(std::size_t total, std::size_t perAddress)
        : limitTotal_(total), limitPerAddress_(perAddress) {}

    // None when the connection would pass a cap.
    std::unique_ptr<Place> Take(const std::string& address);

  private:
    void Release(const std::string& address);

    std::size_t limitTotal_;
    std::size_t limitPerAddress_;
    std::mutex mutex_;
    std::size_t total_ = 0;
    std::unordered_map<std::string, std::size_t> byAddress_;
};

using ConnectionPlace = std::unique_ptr<ConnectionCount::Place>;

}  // namespace fairo::server
