// What came back from one request to the event server: the HTTP outcome and the body parsed
// as JSON (none when it is empty or not JSON).
#pragma once

#include <optional>
#include <string>

#include "engine/net/HttpResponse.h"
#include "engine/net/JsonNode.h"

namespace fairo {

struct EventReply {
    engine::HttpResponse http{};
    std::optional<engine::JsonNode> body{};

    bool TransportFailed() const { return http.TransportFailed(); }
    const std::optional<std::string>& ErrorText() const { return http.error; }
    // The success test of most endpoints: the body's "code" is the JSON number 200 (a text
    // "200" does not count).
    bool CodeIs200() const;
};

}  // namespace fairo
