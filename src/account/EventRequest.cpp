/*
 * Turns a request description into one HTTP call and its answer into an EventReply, which is
 * handed on after any transport failure has been logged.
 */
#include "account/EventRequest.h"

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpClient.h"

namespace fairo {

void EventRequest::Send(engine::SceneObject& owner, Handler handler) const {
    engine::Runtime& runtime = owner.GetRuntime();
    engine::HttpRequest request{
        .method = method,
        .url = runtime.GetService<ServerSettings>().Address(endpoint),
        .form = form,
        .query = query,
    };
    if (bearer) {
        const std::string token = AccountStore(runtime).GetString(FairoConstants::Token);
        request.headers.emplace_back("Authorization", "Bearer " + token);
    }
    runtime.GetService<engine::HttpClient>().Send(
        owner, std::move(request),
        [&runtime, endpoint = endpoint, successTest = successTest,
         handler = std::move(handler)](engine::HttpResponse http) {
            EventReply reply{.http = std::move(http), .successTest = successTest};
            reply.body = engine::JsonNode::Parse(reply.http.body);
            if (reply.TransportFailed()) {
                const std::string& detail = reply.http.detail;
                // Dereferencing the error relies on TransportFailed being true only when an error
                // text is set; the detail may be empty and is then left out.
                runtime.GetLog().Warning(endpoint + " failed: " + *reply.http.error +
                                         (detail.empty() ? "" : " (" + detail + ")"));
            }
            if (handler)
                handler(reply);
        });
}

}  // namespace fairo
