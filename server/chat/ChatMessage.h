// The values of the chat protocol: one decoded client request and a refusal. Plain data: the
// decoder fills it, the service reads it; neither needs the JSON library to use it.
#pragma once

#include <string>

namespace fairo::server {

enum class ChatRequestType { Subscribe, Unsubscribe, Publish, Status };

// Only the fields of its type are set.
struct ChatRequest {
    ChatRequestType type = ChatRequestType::Status;
    std::string channel;  // subscribe, unsubscribe, publish
    int history = 0;      // subscribe
    std::string text;     // publish
    std::string status;   // status: "online" or "away"
};

// A refused request: the code and text of the error the client gets, and the channel it named.
struct ChatError {
    std::string code;
    std::string message;
    std::string channel;
};

}  // namespace fairo::server
