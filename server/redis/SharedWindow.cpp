/*
 * Keeps a sorted set in Redis per scope and key, scored by time in milliseconds: a script drops
 * entries as old as the window, refuses at the limit, and otherwise adds one and renews the
 * expiry.
 */
#include "redis/SharedWindow.h"

#include "security/Tokens.h"

namespace fairo::server {

namespace {

// KEYS[1]: the key's window; ARGV: its length in ms, the limit, a name for this event.
constexpr const char* kTake = R"(
local now = redis.call('TIME')
local ms = tonumber(now[1]) * 1000 + math.floor(tonumber(now[2]) / 1000)
redis.call('ZREMRANGEBYSCORE', KEYS[1], '-inf', ms - tonumber(ARGV[1]))
if redis.call('ZCARD', KEYS[1]) >= tonumber(ARGV[2]) then
  return 0
end
redis.call('ZADD', KEYS[1], ms, ARGV[3])
redis.call('PEXPIRE', KEYS[1], ARGV[1])
return 1
)";

}  // namespace

SharedWindow::SharedWindow(InstanceBus& bus, std::string scope, std::size_t limit,
                           std::chrono::milliseconds window)
    : bus_(bus), scope_(std::move(scope)), limit_(limit), window_(window) {}

bool SharedWindow::Take(const std::string& key) {
    // The random name keeps two events of the same millisecond apart as separate entries.
    const RedisReply reply =
        bus_.Command({"EVAL", kTake, "1", RedisKey(scope_ + ":" + key),
                      std::to_string(window_.count()), std::to_string(limit_), RandomHex(8)});
    // An error reply has integer 0, which would otherwise pass for a reached limit.
    if (reply.type == RedisReply::Type::Error) {
        throw RedisError("Redis refused the window: " + reply.text);
    }
    return reply.integer == 1;
}

}  // namespace fairo::server
