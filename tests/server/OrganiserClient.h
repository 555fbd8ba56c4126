// A client of the organisers' endpoints for the server tests, as the page is one: it signs in,
// keeps the session cookie and the CSRF token, and sends the token with every change unless a
// test leaves it out.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestClient.h"

namespace fairo::server::test {

struct PagePart {
    std::string name;
    std::string bytes;
    std::string fileName;  // empty for a plain field
    std::string type;
};

struct PageReply {
    int status = 0;
    nlohmann::json body;  // null when the body is not JSON
    std::string text;     // the body as sent
    std::string contentType;
};

class OrganiserClient {
  public:
    explicit OrganiserClient(std::uint16_t port);
    ~OrganiserClient();

    PageReply SignIn(const std::string& email, const std::string& password);
    // `path` is below "/organiser/api/".
    PageReply Get(const std::string& path);
    PageReply Post(const std::string& path, const Form& form, bool withCsrf = true);
    PageReply Upload(const std::string& path, const std::vector<PagePart>& parts,
                     bool withCsrf = true);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fairo::server::test
