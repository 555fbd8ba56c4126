// One request on its way through the API, and the JSON replies it can end with. Internal to
// the api/ sources; the only place the JSON library is included.
#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "http/FormFields.h"
#include "http/HttpRequest.h"
#include "http/HttpResponse.h"

namespace fairo::server {

struct ApiCall {
    HttpRequest request;
    FormFields fields;         // the form of a POST, the query of a GET
    std::string pathArgument;  // the user id ending the path of some endpoints
    std::int64_t accountId = 0;
    std::string tokenHash;  // of the bearer token, or of an organiser's session id
    std::string csrfToken;  // of an organiser's session
    // Sent with the reply, whichever it is (an organiser's session cookie).
    std::vector<std::pair<std::string, std::string>> headers;
    Responder respond;
    std::atomic<bool> answered = false;

    // Only the first reply goes out.
    void Send(HttpResponse response) {
        if (!answered.exchange(true)) {
            response.headers.insert(response.headers.end(), headers.begin(), headers.end());
            respond(std::move(response));
        }
    }
    // Names from the data that are not UTF-8 are mended. A refusal that ends by itself says
    // when to try again (Retry-After, in seconds).
    void Reply(int status, const nlohmann::json& body, int retryAfterSeconds = 0) {
        HttpResponse response{status,
                              body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
        if (retryAfterSeconds > 0) {
            response.headers.emplace_back("Retry-After", std::to_string(retryAfterSeconds));
        }
        Send(std::move(response));
    }
    void Ok(nlohmann::json body) {
        body["code"] = 200;
        Reply(200, body);
    }
    // A refusal: "code" and HTTP status agree, "message" says why.
    void Refuse(int status, const std::string& message) {
        Reply(status, {{"code", status}, {"message", message}});
    }
    // Refusals the app shows from "data" (sign-in, vouchers) carry the text there too.
    void RefuseWithData(int status, const nlohmann::json& data, const std::string& message) {
        Reply(status, {{"code", status}, {"data", data}, {"message", message}});
    }
    // A refusal that ends by itself: the seconds to wait are in "retry_after" and Retry-After,
    // and the message is in "data" too, for every screen to show.
    void RefuseFor(int status, std::chrono::seconds wait, const std::string& message) {
        const auto seconds = static_cast<int>(wait.count());
        Reply(status,
              {{"code", status},
               {"data", nlohmann::json::array({message})},
               {"message", message},
               {"retry_after", seconds}},
              seconds);
    }
    // A full work queue: this client address's (429) or everyone's (503).
    void RefuseBusy(int status) {
        RefuseFor(status, std::chrono::seconds(1),
                  status == 429 ? "Too many requests from this address at once; please try again"
                                : "The server is busy; please try again");
    }
    void Fail() { Refuse(500, "The server could not complete the request"); }
};

// A decimal integer field within [low, high]; none when absent or not such a number.
std::optional<std::int64_t> IntegerField(const ApiCall& call, const char* name, std::int64_t low,
                                         std::int64_t high);

}  // namespace fairo::server
