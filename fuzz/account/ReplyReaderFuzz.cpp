// Feeds arbitrary bytes to what reads server replies (parse, members, message text) and to the
// sign-in screen's email pattern: none of it may crash, hang or misbehave under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "account/EmailPattern.h"
#include "account/EventReply.h"
#include "engine/net/JsonNode.h"

namespace {

// Reads a node every way a screen does.
void ReadAllWays(const engine::JsonNode& node) {
    (void)node.AsInt();
    (void)node.AsDouble();
    (void)node.AsString();
    (void)node.AsBool();
    (void)node.MessageText();
    (void)node.Size();
}

void ReadReply(const engine::JsonNode& reply) {
    ReadAllWays(reply);
    for (const char* key :
         {"code", "data", "message", "bearer_token", "totalScore", "fairo_day", "user_rank"})
        ReadAllWays(reply[key]);
    const engine::JsonNode data = reply["data"];
    for (const char* key : {"id", "name", "login_first_time", "total_amount", "amount"})
        ReadAllWays(data[key]);
    (void)reply["user_rank"]["rank"].AsInt();
    for (std::size_t i = 0; i < data.Size() && i < 64; ++i) {
        ReadAllWays(data[i]);
        for (const char* key : {"game_name", "scores", "name", "total_scores", "is_like", "type"})
            ReadAllWays(data[i][key]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    if (auto reply = engine::JsonNode::Parse(text)) {
        ReadReply(*reply);
        (void)fairo::EventReply{.body = reply}.Succeeded();
    }
    (void)fairo::EmailPattern::Matches(text);
    return 0;
}
