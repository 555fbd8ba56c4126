// One connection to Redis, used by one thread at a time (hiredis's own rule). Arguments travel
// as binary-safe strings, never formatted into the command text, so a room name or a chat line
// cannot change what a command does.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;

namespace fairo::server {

// Where Redis listens: "redis://HOST[:PORT][/DATABASE]".
struct RedisAddress {
    std::string host;
    int port = 6379;
    int database = 0;

    // Throws std::invalid_argument with a message for the command line.
    static RedisAddress Parse(std::string_view url);
};

struct RedisReply {
    enum class Type { Nil, Integer, String, Status, Error, Array };
    Type type = Type::Nil;
    long long integer = 0;
    std::string text;  // String, Status and Error
    std::vector<RedisReply> elements;
};

// The connection broke or Redis did not answer in time; the connection is of no further use.
class RedisError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RedisConnection {
  public:
    // Connects (and selects the database); throws RedisError when Redis does not answer.
    // `blocking`: reads wait as long as it takes (a subscriber); otherwise a reply that takes
    // longer than a few seconds is an error.
    RedisConnection(const RedisAddress& address, bool blocking);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // One command and its reply. An error reply is answered, not thrown.
    RedisReply Command(const std::vector<std::string>& arguments);
    // Every command sent before any reply is read: one round trip for all.
    std::vector<RedisReply> Pipeline(const std::vector<std::vector<std::string>>& commands);
    // The next reply Redis pushes (a subscriber's messages).
    RedisReply Read();
    // Makes a Read that blocks on another thread fail at once: how a subscriber is stopped.
    void Interrupt();

  private:
    void Append(const std::vector<std::string>& arguments);
    [[noreturn]] void Fail(std::string_view what) const;

    struct Free {
        void operator()(redisContext* context) const;
    };
    std::unique_ptr<redisContext, Free> context_;
};

}  // namespace fairo::server
