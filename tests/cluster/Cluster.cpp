#include "Cluster.h"

#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "security/DevelopmentCertificate.h"
#include "support/FileText.h"
#include "support/FreeLoopbackPort.h"

namespace fairo::cluster {

namespace {

// nginx refuses no user, but as root it runs its workers as this one.
constexpr const char* kWorkerUser = "nobody";
constexpr const char* kWorkerGroup = "nogroup";
// The upstream ports the example configuration names, replaced by the instances' own.
constexpr const char* kExamplePorts[Cluster::kInstances] = {"127.0.0.1:8441", "127.0.0.1:8442",
                                                            "127.0.0.1:8443"};
// Where the example sends the rooms and the chat.
constexpr const char* kRealtimePass = "proxy_pass http://fairo_realtime;";

// Replaces every occurrence; the example must still hold the text, so the test keeps following
// the example as it changes.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    if (at == std::string::npos) {
        throw std::runtime_error("the example nginx configuration no longer has: " + from);
    }
    for (; at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

Cluster::Cluster(bool durable) : postgres_(durable), databaseUrl_(postgres_.CreateDatabase()) {
    std::filesystem::create_directory(data_.Path() / "front");
    const auto files = fairo::server::EnsureDevelopmentCertificate(data_.Path() / "front");
    certificate_ = files.certificate;
    key_ = files.key;
    for (int i = 0; i < kInstances; ++i) {
        std::vector<std::string> arguments = {"--data-dir",  InstanceFolder(i).string(),
                                              "--database",  databaseUrl_,
                                              "--redis",     redis_.Url(),
                                              "--media-dir", (data_.Path() / "media").string()};
        arguments.insert(arguments.end(), {"--insecure-http", "--listen", "127.0.0.1",
                                           "--trusted-proxy", "127.0.0.1"});
        if (i == 0) {
            // The first makes the keys and the demo data; the others start with its keys.
            arguments.push_back("--seed-demo");
        } else {
            std::filesystem::create_directory(InstanceFolder(i));
            std::filesystem::permissions(InstanceFolder(i), std::filesystem::perms::owner_all);
            for (const char* key : {"code.key", "media.key"}) {
                std::filesystem::copy_file(InstanceFolder(0) / key, InstanceFolder(i) / key);
            }
        }
        instances_.push_back(
            std::make_unique<fairo::server::test::ServerProcess>(arguments, InstanceLogFile(i)));
    }
    if (::geteuid() == 0) {
        const passwd* user = ::getpwnam(kWorkerUser);
        if (user == nullptr || ::chown(front_.Path().c_str(), user->pw_uid, user->pw_gid) != 0) {
            throw std::runtime_error(std::string("cannot give the folder to ") + kWorkerUser);
        }
    }
    // A free port can be taken by another program of a parallel test run before nginx binds
    // it: then it tries other ports.
    for (int attempt = 1; !nginx_; ++attempt) {
        frontPort_ = fairo::testing::FreeLoopbackPort();
        pinnedPorts_.clear();
        for (int i = 0; i < kInstances; ++i) {
            pinnedPorts_.push_back(fairo::testing::FreeLoopbackPort());
        }
        try {
            nginx_ = std::make_unique<NginxProcess>(front_.Path(), FrontConfig(), frontPort_);
        } catch (const std::runtime_error& error) {
            if (attempt == 5 || std::string_view(error.what()).find("Address already in use") ==
                                    std::string_view::npos) {
                throw;
            }
        }
    }
}

Cluster::~Cluster() {
    nginx_.reset();
    for (auto& instance : instances_) {
        if (instance->Pid() > 0) {
            instance->Stop(SIGTERM);
        }
    }
}

std::uint16_t Cluster::PinnedPort(int index) const {
    return pinnedPorts_.at(static_cast<std::size_t>(index));
}

std::uint16_t Cluster::InstancePort(int index) const {
    return instances_.at(static_cast<std::size_t>(index))->Port();
}

void Cluster::Kill(int index) {
    instances_.at(static_cast<std::size_t>(index))->Stop(SIGKILL);
}

std::vector<std::string> Cluster::InstanceLog(int index) const {
    std::ifstream in(InstanceLogFile(index));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::filesystem::path Cluster::InstanceFolder(int index) const {
    return data_.Path() / ("instance-" + std::to_string(index));
}

std::filesystem::path Cluster::InstanceLogFile(int index) const {
    return data_.Path() / ("instance-" + std::to_string(index) + ".log");
}

// The example configuration with this run's folder, ports and certificate: one worker, every
// file nginx writes in the folder, workers as an unprivileged user when started as root.
std::string Cluster::FrontConfig() const {
    std::string config = fairo::testing::FileText(FAIRO_NGINX_EXAMPLE);
    const std::string folder = front_.Path().string();
    Replace(config, "user www-data;",
            ::geteuid() == 0 ? std::string("user ") + kWorkerUser + " " + kWorkerGroup + ";"
                             : std::string());
    Replace(config, "worker_processes auto;", "worker_processes 1;");
    Replace(config, "/run/fairo-nginx.pid", folder + "/nginx.pid");
    Replace(config, "/var/log/nginx/", folder + "/");
    Replace(config, "http {\n",
            "http {\n    client_body_temp_path " + folder + "/body;\n    proxy_temp_path " +
                folder + "/proxy;\n    fastcgi_temp_path " + folder + "/fastcgi;\n" +
                "    uwsgi_temp_path " + folder + "/uwsgi;\n    scgi_temp_path " + folder +
                "/scgi;\n");
    Replace(config, "listen 443 ssl;", "listen 127.0.0.1:" + std::to_string(frontPort_) + " ssl;");
    Replace(config, "/etc/fairo/cert.pem", certificate_.string());
    Replace(config, "/etc/fairo/key.pem", key_.string());
    for (int i = 0; i < kInstances; ++i) {
        Replace(config, kExamplePorts[i], "127.0.0.1:" + std::to_string(InstancePort(i)));
    }
    return WithPinnedServers(config);
}

// The example's server once more for each pinned port, its rooms and chat sent to an upstream
// of that instance with the others as backups, which nginx tries only when it cannot connect.
std::string Cluster::WithPinnedServers(const std::string& config) const {
    const std::size_t start = config.find("    server {\n");
    const std::size_t end = config.rfind("    }\n}");
    if (start == std::string::npos || end == std::string::npos || end < start) {
        throw std::runtime_error("the example nginx configuration has no server block");
    }
    const std::string server = config.substr(start, end + 6 - start);
    const std::string frontListen = "listen 127.0.0.1:" + std::to_string(frontPort_) + " ssl;";
    std::string pinned;
    for (int i = 0; i < kInstances; ++i) {
        const std::string upstream = "fairo_pinned_" + std::to_string(i);
        pinned += "\n    upstream " + upstream + " {\n";
        for (int k = 0; k < kInstances; ++k) {
            const int instance = (i + k) % kInstances;
            pinned += "        server 127.0.0.1:" + std::to_string(InstancePort(instance)) +
                      (k == 0 ? ";\n" : " backup;\n");
        }
        pinned += "    }\n\n";
        std::string copy = server;
        Replace(copy, frontListen, "listen 127.0.0.1:" + std::to_string(PinnedPort(i)) + " ssl;");
        Replace(copy, kRealtimePass, "proxy_pass http://" + upstream + ";");
        pinned += copy;
    }
    return config.substr(0, end + 6) + pinned + config.substr(end + 6);
}

}  // namespace fairo::cluster
