#include "account/EventReply.h"

namespace fairo {

bool EventReply::CodeIs200() const {
    if (!body)
        return false;
    const engine::JsonNode code = (*body)["code"];
    return code.IsNumber() && code.AsDouble() == 200;
}

}  // namespace fairo
