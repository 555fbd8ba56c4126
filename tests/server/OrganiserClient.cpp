/*
 * Calls the organisers' endpoints over plain HTTP on the local host, with one connection object
 * for the client's whole life. Every response passes through ToReply, which turns it into a
 * PageReply and picks up a new session cookie on the way, so later calls carry it. SignIn comes
 * before any change that needs a CSRF token, since it is what stores one.
 */
#include "OrganiserClient.h"

#include <httplib.h>

namespace fairo::server::test {

struct OrganiserClient::Impl {
    httplib::Client client;
    std::string cookie;
    std::string csrf;

    explicit Impl(std::uint16_t port) : client("127.0.0.1", port) {
        client.set_read_timeout(60, 0);
        client.set_write_timeout(60, 0);
    }

    httplib::Headers Headers(bool withCsrf) const {
        httplib::Headers headers;
        if (!cookie.empty()) {
            headers.emplace("Cookie", cookie);
        }
        // Before a sign-in the token is empty, and the header is then sent with an empty value.
        if (withCsrf) {
            headers.emplace("X-CSRF-Token", csrf);
        }
        return headers;
    }

    PageReply ToReply(const httplib::Result& result) {
        PageReply reply;
        // Without a response the status stays 0 and the cookie held so far is kept.
        if (!result) {
            return reply;
        }
        reply.status = result->status;
        reply.text = result->body;
        reply.contentType = result->get_header_value("Content-Type");
        // With exceptions turned off, text that is not JSON gives a discarded value, which is made
        // a plain null below.
        reply.body = nlohmann::json::parse(result->body, nullptr, false);
        if (reply.body.is_discarded()) {
            reply.body = nullptr;
        }
        // The session's cookie, "fairo_organiser=ID; Path=...": only its pair is sent back.
        const std::string set = result->get_header_value("Set-Cookie");
        if (!set.empty()) {
            cookie = set.substr(0, set.find(';'));
        }
        return reply;
    }
};

OrganiserClient::OrganiserClient(std::uint16_t port) : impl_(std::make_unique<Impl>(port)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
OrganiserClient::~OrganiserClient() = default;

PageReply OrganiserClient::SignIn(const std::string& email, const std::string& password) {
    // Sent without a token, as there is none until this reply brings it.
    PageReply reply = Post("sign-in", {{"email", email}, {"password", password}}, false);
    if (reply.status == 200) {
        impl_->csrf = reply.body["data"]["csrf"];
    }
    return reply;
}

PageReply OrganiserClient::Get(const std::string& path) {
    return impl_->ToReply(impl_->client.Get("/organiser/api/" + path, impl_->Headers(false)));
}

PageReply OrganiserClient::Post(const std::string& path, const Form& form, bool withCsrf) {
    return impl_->ToReply(impl_->client.Post("/organiser/api/" + path, impl_->Headers(withCsrf),
                                             EncodeForm(form),
                                             "application/x-www-form-urlencoded"));
}

PageReply OrganiserClient::Upload(const std::string& path, const std::vector<PagePart>& parts,
                                  bool withCsrf) {
    httplib::MultipartFormDataItems items;
    for (const PagePart& part : parts) {
        items.push_back({part.name, part.bytes, part.fileName, part.type});
    }
    return impl_->ToReply(
        impl_->client.Post("/organiser/api/" + path, impl_->Headers(withCsrf), items));
}

}  // namespace fairo::server::test
