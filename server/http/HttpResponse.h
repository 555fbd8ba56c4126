// A reply of the API: a status and a JSON body, or, for media and the organisers' page, another
// type and headers; or a body that goes on after its header (server-sent events).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fairo::server {

// Where the body of a streamed reply goes, piece by piece, from any thread.
class StreamSink {
  public:
    virtual ~StreamSink() = default;
    // Queues a piece of the body; false once the client has gone or has fallen too far behind
    // (its connection is then closed), after which nothing more is written.
    virtual bool Write(std::string piece) = 0;
    // Ends the body and then the connection.
    virtual void Close() = 0;
};

// Called once the header of a streamed reply has gone out, with the sink for its body.
using StreamStart = std::function<void(std::shared_ptr<StreamSink>)>;

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers{};
    // Set for a streamed reply: `body` is not sent, the stream's pieces are.
    StreamStart stream{};
};

// Called once per request, from whichever thread finished it.
using Responder = std::function<void(HttpResponse)>;

}  // namespace fairo::server
