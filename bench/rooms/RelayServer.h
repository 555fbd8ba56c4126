// The baseline of the rooms bench: a plain Beast WebSocket server that relays every text
// message to the other connections of the same path, with no room logic, no numbering and
// no parsing.
#pragma once

#include <cstdint>
#include <memory>

namespace fairo::bench {

class RelayServer {
  public:
    explicit RelayServer(int threads);
    ~RelayServer();
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    std::uint16_t Port() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace fairo::bench
