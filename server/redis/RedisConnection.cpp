#include "redis/RedisConnection.h"

#include <hiredis/hiredis.h>
#include <sys/socket.h>

#include <charconv>

namespace fairo::server {

namespace {

// The whole text has to be consumed, so "63x", an empty text and a number too large for an int are
// refused like a negative one. An address that ends in "/" or ":" is refused this way too.
int Number(std::string_view text, std::string_view what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        throw std::invalid_argument("a Redis address has a number as its " + std::string(what));
    }
    return value;
}

RedisReply Convert(const redisReply& reply) {
    RedisReply converted;
    switch (reply.type) {
        case REDIS_REPLY_INTEGER:
            converted.type = RedisReply::Type::Integer;
            converted.integer = reply.integer;
            break;
        case REDIS_REPLY_STRING:
        case REDIS_REPLY_STATUS:
        case REDIS_REPLY_ERROR:
            converted.type = reply.type == REDIS_REPLY_STRING   ? RedisReply::Type::String
                             : reply.type == REDIS_REPLY_STATUS ? RedisReply::Type::Status
                                                                : RedisReply::Type::Error;
            converted.text.assign(reply.str, reply.len);
            break;
        case REDIS_REPLY_ARRAY:
            converted.type = RedisReply::Type::Array;
            for (std::size_t i = 0; i < reply.elements; ++i) {
                converted.elements.push_back(Convert(*reply.element[i]));
            }
            break;
        // A nil reply keeps the default type Nil, and so does a reply type not listed above.
        default:
            break;
    }
    return converted;
}

}  // namespace

RedisAddress RedisAddress::Parse(std::string_view url) {
    constexpr std::string_view scheme = "redis://";
    if (!url.starts_with(scheme)) {
        throw std::invalid_argument("a Redis address begins with redis://");
    }
    url.remove_prefix(scheme.size());
    RedisAddress address;
    if (const auto slash = url.find('/'); slash != std::string_view::npos) {
        address.database = Number(url.substr(slash + 1), "database");
        url = url.substr(0, slash);
    }
    if (const auto colon = url.rfind(':'); colon != std::string_view::npos) {
        address.port = Number(url.substr(colon + 1), "port");
        url = url.substr(0, colon);
    }
    if (url.empty()) {
        throw std::invalid_argument("a Redis address names its host");
    }
    address.host = url;
    return address;
}

void RedisConnection::Free::operator()(redisContext* context) const {
    redisFree(context);
}

RedisConnection::RedisConnection(const RedisAddress& address, bool blocking) {
    const timeval connectTimeout{5, 0};
    context_.reset(redisConnectWithTimeout(address.host.c_str(), address.port, connectTimeout));
    // hiredis answers null when it cannot allocate. This comes before the check of err because
    // Fail reads the context too.
    if (!context_) {
        throw RedisError("no memory for a Redis connection");
    }
    if (context_->err != 0) {
        Fail("cannot connect to Redis at " + address.host + ":" + std::to_string(address.port));
    }
    if (!blocking) {
        const timeval replyTimeout{5, 0};
        redisSetTimeout(context_.get(), replyTimeout);
    }
    if (address.database != 0) {
        const RedisReply selected = Command({"SELECT", std::to_string(address.database)});
        if (selected.type == RedisReply::Type::Error) {
            throw RedisError("Redis refused database " + std::to_string(address.database) + ": " +
                             selected.text);
        }
    }
}

RedisConnection::~RedisConnection() = default;

RedisReply RedisConnection::Command(const std::vector<std::string>& arguments) {
    Append(arguments);
    return Read();
}

std::vector<RedisReply> RedisConnection::Pipeline(
    const std::vector<std::vector<std::string>>& commands) {
    for (const auto& arguments : commands) {
        Append(arguments);
    }
    // Redis answers in the order the commands were sent, so replies[i] belongs to commands[i].
    // When a Read throws, the replies collected so far are lost.
    std::vector<RedisReply> replies;
    replies.reserve(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        replies.push_back(Read());
    }
    return replies;
}

RedisReply RedisConnection::Read() {
    void* raw = nullptr;
    if (redisGetReply(context_.get(), &raw) != REDIS_OK || raw == nullptr) {
        Fail("lost the connection to Redis");
    }
    const std::unique_ptr<redisReply, void (*)(void*)> reply(static_cast<redisReply*>(raw),
                                                             freeReplyObject);
    return Convert(*reply);
}

// Shuts the socket down but leaves its descriptor open: the blocked Read returns with an error,
// and redisFree closes the descriptor when the connection is destroyed.
void RedisConnection::Interrupt() {
    ::shutdown(context_->fd, SHUT_RDWR);
}

void RedisConnection::Append(const std::vector<std::string>& arguments) {
    // The pointers lead into the caller's strings, which is enough because hiredis copies the
    // command into its buffer before returning. Explicit lengths let an argument hold zero bytes.
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    if (redisAppendCommandArgv(context_.get(), static_cast<int>(argv.size()), argv.data(),
                               lengths.data()) != REDIS_OK) {
        Fail("cannot send to Redis");
    }
}

void RedisConnection::Fail(std::string_view what) const {
    std::string message(what);
    if (context_->err != 0) {
        message += ": ";
        message += context_->errstr;
    }
    throw RedisError(message);
}

}  // namespace fairo::server
