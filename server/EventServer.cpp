/*
 * Builds the whole event server from one ServerConfig and takes it down again. HTTP requests go
 * from the listener to the service, which answers through the responder. Rooms and chat reach the
 * listener as pointers in its settings and ask the service who a caller is. With a Redis address
 * set, a bus also passes messages from other instances to chat and rooms.
 */
#include "EventServer.h"

#include <arpa/inet.h>

#include <stdexcept>

namespace fairo::server {

namespace {

// Reads numeric addresses only: a host name such as "localhost" fails both parses and counts as
// not loopback.
bool IsLoopback(const std::string& address) {
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    return inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

ListenerSettings ListenerFor(const ServerConfig& config, const DataDirectory& data) {
    if (config.insecureHttp && !IsLoopback(config.listenAddress)) {
        throw std::runtime_error("plain HTTP is served on a loopback address only, not on " +
                                 config.listenAddress);
    }
    ListenerSettings settings;
    settings.address = config.listenAddress;
    settings.port = config.port;
    // With plain HTTP tls stays unset, and CertificateFile later returns nothing.
    if (!config.insecureHttp) {
        settings.tls =
            config.certificate ? *config.certificate : EnsureDevelopmentCertificate(data.Folder());
    }
    settings.threads = config.networkThreads;
    settings.requestDeadline = config.requestDeadline;
    settings.idleTimeout = config.idleTimeout;
    settings.handshakeDeadline = config.handshakeDeadline;
    settings.maxConnections = config.maxConnections;
    settings.maxConnectionsPerAddress = config.maxConnectionsPerAddress;
    settings.trustedProxies = config.trustedProxies;
    settings.log = config.api.log;
    settings.uploadLimit = config.api.organiser.uploads.largestRequest;
    settings.uploadDeadline = config.api.organiser.uploads.deadline;
    return settings;
}

}  // namespace

// Members initialise in the order the class declares them, so service_ and bus_ must be declared
// before rooms_ and chat_, which use them here. Without Redis both get a null bus.
EventServer::EventServer(ServerConfig config)
    : config_(std::move(config)),
      service_(config_.dataDir, config_.database, config_.api),
      bus_(config_.redis.empty() ? nullptr
                                 : std::make_unique<InstanceBus>(RedisAddress::Parse(config_.redis),
                                                                 config_.api.log)),
      rooms_(
          config_.rooms, config_.api.log,
          [this](std::string_view authorization) { return service_.AccountFor(authorization); },
          bus_.get()),
      chat_(
          config_.chat, config_.api.clock,
          [this](std::string_view authorization) { return service_.IdentityFor(authorization); },
          service_.Writer(), rooms_, bus_.get()) {
    auto settings = ListenerFor(config_, service_.Data());
    settings.rooms = &rooms_;
    settings.chat = &chat_;
    settings.admitsUpload = [this](const HttpRequest& header) {
        return service_.AdmitsUpload(header);
    };
    // Copied before settings is moved into the listener, so CertificateFile can also name a
    // development certificate.
    config_.certificate = settings.tls;
    if (bus_) {
        InstanceBus::Handlers handlers;
        handlers.shared = [this](const std::string&, std::string_view message) {
            chat_.FromInstance(message);
        };
        handlers.message = [this](const std::string& from, std::string_view message) {
            rooms_.Receive(from, message);
        };
        handlers.gap = [this](const std::string& from) {
            rooms_.Gap(from);
        };
        bus_->Start(std::move(handlers));
        config_.api.log("redis instance " + bus_->Id() + " at " + config_.redis);
    }
    // Built last, as its callbacks need the service, rooms and chat in place.
    listener_ = std::make_unique<HttpListener>(
        std::move(settings), [this](HttpRequest request, Responder respond) {
            service_.Handle(std::move(request), std::move(respond));
        });
}

EventServer::~EventServer() {
    Stop();
}

std::optional<std::filesystem::path> EventServer::CertificateFile() const {
    if (!config_.certificate) {
        return std::nullopt;
    }
    return config_.certificate->certificate;
}

// The listener stops first to cut off new requests, the service last because rooms and chat call
// into it. The destructor calls this again after an explicit Stop, so each part must accept a
// second call.
void EventServer::Stop() {
    listener_->Stop();
    rooms_.Stop();
    if (bus_) {
        bus_->Stop();
    }
    service_.Stop();
}

}  // namespace fairo::server
