// What came back from one request to the event server: the HTTP outcome, the body parsed as
// JSON (none when it is empty or not JSON), and the endpoint's own test of success.
#pragma once

#include <optional>
#include <string>

#include "engine/net/HttpResponse.h"
#include "engine/net/JsonNode.h"

namespace fairo {

// What makes a reply a success once the exchange itself has not failed.
enum class ReplyTest {
    // The HTTP status is 200; the body's "code" is not consulted (sign-in).
    Status200,
    // The body's "code" is the JSON number 200 (a text "200" does not count).
    Code200,
    // Any JSON body: the endpoint's members are not read, or its caller tests them itself.
    Parses,
};

struct EventReply {
    engine::HttpResponse http{};
    std::optional<engine::JsonNode> body{};
    ReplyTest successTest = ReplyTest::Code200;

    bool TransportFailed() const { return http.TransportFailed(); }
    const std::optional<std::string>& ErrorText() const { return http.error; }
    // No transport failure, and the endpoint's test passes.
    bool Succeeded() const;
};

}  // namespace fairo
