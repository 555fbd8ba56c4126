/*
 * Settles whether a reply counts as a success: a failed exchange loses whatever its body holds,
 * and only then does the endpoint's own test decide.
 */
#include "account/EventReply.h"

namespace fairo {

bool EventReply::Succeeded() const {
    if (TransportFailed())
        return false;
    switch (successTest) {
        case ReplyTest::Status200:
            return http.status == 200;
        case ReplyTest::Code200: {
            if (!body)
                return false;
            const engine::JsonNode code = (*body)["code"];
            return code.IsNumber() && code.AsDouble() == 200;
        }
        case ReplyTest::Parses:
            return body.has_value();
    }
    return false;
}

}  // namespace fairo
