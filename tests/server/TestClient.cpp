/*
 * Turns the tests' calls into requests on one httplib client, which the constructor sets up as
 * plain HTTP or as TLS with a certificate to verify against. Post, Get and Send all bring their
 * result back through ToReply, so a failed connection looks the same from each of them. Stream
 * goes round it and hands the body to the caller as it arrives.
 */
#include "TestClient.h"

#include <httplib.h>
#include <strings.h>

namespace fairo::server::test {

std::string EncodeForm(const Form& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) {
            out += '&';
        }
        for (const std::string* text : {&name, &value}) {
            // unsigned char, because isalnum is undefined for negative values and %02X would print
            // a negative one too long. The two UTF-8 bytes of ë become %C3%AB.
            for (unsigned char c : *text) {
                if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
                    out += static_cast<char>(c);
                } else {
                    char hex[4];
                    std::snprintf(hex, sizeof hex, "%%%02X", c);
                    out += hex;
                }
            }
            // Compares addresses, not text, so a value equal to its name gets no second =. An
            // empty value still leaves "name=".
            if (text == &name) {
                out += '=';
            }
        }
    }
    return out;
}

// Defined here so that the header needs no httplib.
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

// Defaulted here, where Impl is complete: unique_ptr cannot delete an incomplete type.
TestClient::~TestClient() = default;

namespace {

Reply ToReply(const httplib::Result& result) {
    Reply reply;
    // Without a response the defaults stand: status 0 and a null body.
    if (!result) {
        return reply;
    }
    reply.status = result->status;
    reply.headers.assign(result->headers.begin(), result->headers.end());
    reply.text = result->body;
    // The false turns exceptions off: text that is not JSON gives a discarded value, which becomes
    // a plain null below.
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

std::string Reply::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return "";
}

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

Reply TestClient::Send(const std::string& method, const std::string& path, const Form& headers,
                       const std::string& body, const std::string& contentType) {
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.headers = httplib::Headers(headers.begin(), headers.end());
    // A GET goes out without body and content type, even when the caller passed them.
    if (method != "GET") {
        request.body = body;
        request.set_header("Content-Type", contentType);
    }
    return ToReply(impl_->client->send(request));
}

int TestClient::Stream(const std::string& path, const Form& headers,
                       const std::function<bool(const std::string&)>& more) {
    int status = 0;
    impl_->client->Get(
        path.c_str(), httplib::Headers(headers.begin(), headers.end()),
        [&](const httplib::Response& response) {
            // Noted as soon as the headers arrive, because a Get that `more` cuts short ends as an
            // error, and its status could no longer be read from the result.
            status = response.status;
            return true;
        },
        [&](const char* data, std::size_t length) { return more(std::string(data, length)); });
    return status;
}

}  // namespace fairo::server::test
