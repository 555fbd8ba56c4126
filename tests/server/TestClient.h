// A small HTTP(S) client for the server tests: forms out, parsed JSON back. Keeps one
// keep-alive connection, like the app does.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fairo::server::test {

using Form = std::vector<std::pair<std::string, std::string>>;

struct Reply {
    int status = 0;       // 0: no HTTP reply at all
    nlohmann::json body;  // null when the body is not JSON
    std::string text;     // the body as it came
    Form headers;

    // The first header of that name (any case); empty when there is none.
    std::string Header(const std::string& name) const;
};

// "a=1&b=x%26y": every byte but unreserved ones percent-encoded.
std::string EncodeForm(const Form& form);

class TestClient {
  public:
    // With a certificate the client speaks HTTPS to `host` and verifies the server against it.
    // `from` is the local address to connect from (any of 127.0.0.0/8 on loopback), so tests
    // can be several clients.
    explicit TestClient(std::uint16_t port, std::optional<std::filesystem::path> trust = {},
                        std::string host = "127.0.0.1", std::string from = "");
    ~TestClient();

    // Sent with every request from now on, as a client behind a proxy or a forger would.
    void SetHeaders(const Form& headers);

    Reply Post(const std::string& path, const Form& form, const std::string& token = "");
    Reply Get(const std::string& path, const std::string& token = "");
    // Any request, with these headers besides the defaults.
    Reply Send(const std::string& method, const std::string& path, const Form& headers,
               const std::string& body = "",
               const std::string& contentType = "application/x-www-form-urlencoded");
    // Reads a streamed GET's body as it comes, piece by piece, while `more` answers true;
    // answers the status (0 when there was no reply).
    int Stream(const std::string& path, const Form& headers,
               const std::function<bool(const std::string&)>& more);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fairo::server::test
