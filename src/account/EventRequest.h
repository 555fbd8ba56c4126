// One request to the event server as EventEndpoints describes it: an endpoint below the base
// address, the form or query, whether it carries the bearer token, and what counts as success.
// Sending reads the base address and the token when the request is built; the reply reaches
// the handler on the main thread only while the object that sent it lives.
#pragma once

#include <functional>
#include <string>

#include "account/EventReply.h"
#include "engine/net/HttpRequest.h"

namespace engine {
class SceneObject;
}

namespace fairo {

struct EventRequest {
    std::string method = "GET";
    // A FairoUrls path, with the user id appended where the endpoint takes it.
    std::string endpoint{};
    // "Authorization: Bearer " followed by the stored token (nothing after the space when none
    // is stored).
    bool bearer = false;
    engine::HttpFields form{};
    engine::HttpFields query{};
    ReplyTest successTest = ReplyTest::Code200;

    using Handler = std::function<void(const EventReply&)>;
    // Logs the endpoint, the error text and the technical detail of a failed exchange, never a
    // header or a body.
    void Send(engine::SceneObject& owner, Handler handler) const;
};

}  // namespace fairo
