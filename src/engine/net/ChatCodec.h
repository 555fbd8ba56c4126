// A chat service's messages as JSON text: the requests a client sends, and the events it reads
// back. One JSON object a text frame, with "type".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/ChatData.h"

namespace engine {

std::string EncodeChatRequest(const ChatRequest& request);

// None when the text is not a well-formed server message (not JSON, fields missing or of the
// wrong type) or of a type this client does not know.
std::optional<ChatEvent> DecodeChatEvent(std::string_view text);

}  // namespace engine
