#include "TestClient.h"

#include <httplib.h>

namespace fairo::server::test {

std::string EncodeForm(const Form& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) {
            out += '&';
        }
        for (const std::string* text : {&name, &value}) {
            for (unsigned char c : *text) {
                if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
                    out += static_cast<char>(c);
                } else {
                    char hex[4];
                    std::snprintf(hex, sizeof hex, "%%%02X", c);
                    out += hex;
                }
            }
            if (text == &name) {
                out += '=';
            }
        }
    }
    return out;
}

struct TestClient::Impl {
    std::unique_ptr<httplib::ClientImpl> client;
};

TestClient::TestClient(std::uint16_t port, std::optional<std::filesystem::path> trust,
                       std::string host, std::string from)
    : impl_(std::make_unique<Impl>()) {
    if (trust) {
        auto secure = std::make_unique<httplib::SSLClient>(host, port);
        secure->set_ca_cert_path(trust->c_str());
        secure->enable_server_certificate_verification(true);
        impl_->client = std::move(secure);
    } else {
        impl_->client = std::make_unique<httplib::ClientImpl>(host, port);
    }
    impl_->client->set_keep_alive(true);
    impl_->client->set_tcp_nodelay(true);
    impl_->client->set_read_timeout(30, 0);
    if (!from.empty()) {
        impl_->client->set_interface(from);
    }
}

TestClient::~TestClient() = default;

namespace {

Reply ToReply(const httplib::Result& result) {
    Reply reply;
    if (!result) {
        return reply;
    }
    reply.status = result->status;
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    if (reply.body.is_discarded()) {
        reply.body = nullptr;
    }
    return reply;
}

httplib::Headers Bearer(const std::string& token) {
    if (token.empty()) {
        return {};
    }
    return {{"Authorization", "Bearer " + token}};
}

}  // namespace

void TestClient::SetHeaders(const Form& headers) {
    impl_->client->set_default_headers(httplib::Headers(headers.begin(), headers.end()));
}

Reply TestClient::Post(const std::string& path, const Form& form, const std::string& token) {
    return ToReply(impl_->client->Post(path.c_str(), Bearer(token), EncodeForm(form),
                                       "application/x-www-form-urlencoded"));
}

Reply TestClient::Get(const std::string& path, const std::string& token) {
    return ToReply(impl_->client->Get(path.c_str(), Bearer(token)));
}

}  // namespace fairo::server::test
