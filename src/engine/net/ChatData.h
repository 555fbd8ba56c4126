// The values of a chat service: lines, who is present, the requests a client sends and the
// events it receives. Plain values, so that they cross from the network thread to the main
// thread by copy.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One line of a channel, with its sender as the service knows it.
struct ChatLine {
    std::string channel{};
    std::string from{};  // the sender's name
    std::int64_t account = 0;
    std::string text{};
    std::int64_t time = 0;  // Unix seconds
};

// Someone following a channel who has said how they are: "online", "away" or "offline".
struct ChatPresence {
    std::string from{};
    std::int64_t account = 0;
    std::string status{};
};

namespace chat_request {
// Follow the channel, receiving its last `history` lines first.
struct Subscribe {
    std::string channel{};
    int history = 10;
};
struct Unsubscribe {
    std::string channel{};
};
// To every follower of the channel, the sender included.
struct Publish {
    std::string channel{};
    std::string text{};
};
// "online" or "away", to the followers of every channel the client follows.
struct SetStatus {
    std::string status{};
};
}  // namespace chat_request

using ChatRequest = std::variant<chat_request::Subscribe, chat_request::Unsubscribe,
                                 chat_request::Publish, chat_request::SetStatus>;

namespace chat_event {
// The connection is open; the service says who the client is.
struct Connected {
    std::int64_t account = 0;
    std::string name{};
};
struct Subscribed {
    std::string channel{};
    std::vector<ChatLine> history{};  // oldest first; live lines follow from where it ends
    std::vector<ChatPresence> present{};
};
struct Unsubscribed {
    std::string channel{};
    std::string reason{};
};
struct Message {
    ChatLine line{};
};
struct StatusChanged {
    std::string channel{};
    ChatPresence presence{};
};
// A request was refused; nothing else changed.
struct Error {
    std::string code{};
    std::string message{};
    std::string channel{};  // empty when the request named none
};
// The connection is gone and is not tried again.
struct Disconnected {
    std::string reason{};
};
}  // namespace chat_event

using ChatEvent =
    std::variant<chat_event::Connected, chat_event::Subscribed, chat_event::Unsubscribed,
                 chat_event::Message, chat_event::StatusChanged, chat_event::Error,
                 chat_event::Disconnected>;

}  // namespace engine
