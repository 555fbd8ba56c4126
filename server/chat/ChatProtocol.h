// The JSON of the chat protocol: client requests decoded and checked against the limits, and
// the server's messages encoded. The only place of the chat that includes the JSON library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "chat/ChatMessage.h"
#include "chat/ChatSettings.h"
#include "store/ChatHistory.h"

namespace fairo::server {

std::variant<ChatRequest, ChatError> DecodeChatRequest(std::string_view text,
                                                       const ChatSettings& limits);

// Someone following a channel who has said how they are.
struct ChatPresence {
    std::int64_t account = 0;
    std::string name;
    std::string status;
};

namespace encode {

std::string ChatWelcome(std::int64_t account, const std::string& name);
std::string Subscribed(const std::string& channel, const std::vector<ChatLine>& history,
                       const std::vector<ChatPresence>& present);
std::string Unsubscribed(const std::string& channel, std::string_view reason);
std::string ChatMessage(const std::string& channel, const ChatLine& line);
std::string ChatStatus(const std::string& channel, const ChatPresence& presence);
std::string ChatRefusal(const ChatError& error);

}  // namespace encode

}  // namespace fairo::server
