// Feeds arbitrary bytes to the server as one HTTP request: Beast's parser with the server's
// limits, then the API with a real database in a temporary folder. "$TOKEN" in the input
// becomes a live bearer token of account 1, and "$SESSION" and "$CSRF" an organiser's session id
// and its CSRF token, so the fuzzer reaches past authentication. Every request must end in
// exactly one reply; every JSON reply is an object with a numeric "code" (the organisers' page
// and its live feed answer other types).
#include <sodium.h>
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <boost/asio/buffer.hpp>
#include <cstdint>
#include <future>
#include <memory>

#include "EventService.h"
#include "db/SqliteDatabase.h"
#include "http/RequestParsing.h"
#include "security/Tokens.h"
#include "store/Accounts.h"
#include "store/DemoSeed.h"
#include "store/EventSchedule.h"

namespace {

using namespace fairo::server;

struct Harness {
    std::filesystem::path dir;
    std::unique_ptr<EventService> service;
    std::unique_ptr<Database> db;
    std::string token;
    std::string session;
    std::string csrf;
    std::int64_t organiser = 0;
    TimePoint start = std::chrono::system_clock::now();
    std::atomic<long long> inputs = 0;

    ~Harness() {
        db.reset();
        service.reset();
        std::filesystem::remove_all(dir);
    }
};

std::unique_ptr<Harness> harness;

HttpResponse Handle(const HttpRequest& request) {
    std::promise<HttpResponse> reply;
    auto future = reply.get_future();
    auto calls = std::make_shared<std::atomic<int>>(0);
    harness->service->Handle(request, [&reply, calls](HttpResponse response) {
        if (calls->fetch_add(1) == 0) {
            reply.set_value(std::move(response));
        } else {
            __builtin_trap();  // a second reply to one request
        }
    });
    return future.get();
}

// Sign-out and a confirmed reset revoke the token, the organiser's sign-out the session; put
// them back so later inputs get past authentication again.
void RestoreSecrets() {
    const std::int64_t start = UnixSeconds(harness->start);
    harness->db->Run(
        "INSERT OR IGNORE INTO tokens (hash, account_id, created_at, used_at) VALUES (?, 1, ?, ?)",
        {HashToken(harness->token), start, start});
    harness->db->Run(
        "INSERT OR IGNORE INTO organiser_sessions (hash, account_id, csrf_token, created_at, "
        "used_at) VALUES (?, ?, ?, ?, ?)",
        {HashToken(harness->session), harness->organiser, harness->csrf, start, start});
}

void Setup() {
    harness = std::make_unique<Harness>();
    std::string pattern = (std::filesystem::temp_directory_path() / "fairo-fuzz-XXXXXX").string();
    harness->dir = mkdtemp(pattern.data());

    ApiSettings settings;
    settings.passwordCost = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    settings.log = [](const std::string&) {
    };
    // Seven seconds pass per input and the clock runs round the event's five days, so limits
    // reopen, codes expire and every day (and the day after) is reached.
    settings.clock = [] {
        const long long step = harness->inputs.load() * 7 % (6 * 24 * 3600);
        return harness->start + std::chrono::seconds(step);
    };
    harness->service = std::make_unique<EventService>(harness->dir, "", settings);
    harness->db = std::make_unique<SqliteDatabase>(harness->service->Data().DatabaseFile());
    DemoSeed::Seed(*harness->db, PasswordHasher(settings.passwordCost),
                   EventSchedule::LocalDate(harness->start));
    HttpRequest login;
    login.method = "POST";
    login.target = "/admin/api/login";
    login.body = "email=demo%40fairo.test&password=fairo-demo";
    login.clientAddress = "127.0.0.1";
    const auto reply = nlohmann::json::parse(Handle(login).body);
    harness->token = reply.at("bearer_token").get<std::string>();

    harness->organiser =
        Accounts::Add(*harness->db, "olga@fairo.test", "Olga",
                      PasswordHasher(settings.passwordCost).Hash("organiser"), Role::Organiser);
    HttpRequest organiser;
    organiser.method = "POST";
    organiser.target = "/organiser/api/sign-in";
    organiser.body = "email=olga%40fairo.test&password=organiser";
    organiser.clientAddress = "127.0.0.1";
    const HttpResponse signedIn = Handle(organiser);
    for (const auto& [name, value] : signedIn.headers) {
        if (name == "Set-Cookie") {
            harness->session = value.substr(value.find('=') + 1, 64);
        }
    }
    harness->csrf = nlohmann::json::parse(signedIn.body).at("data").at("csrf").get<std::string>();
}

std::string WithSecrets(std::string input) {
    const std::pair<std::string, const std::string*> marks[] = {
        {"$TOKEN", &harness->token}, {"$SESSION", &harness->session}, {"$CSRF", &harness->csrf}};
    for (const auto& [mark, secret] : marks) {
        for (auto at = input.find(mark); at != std::string::npos;
             at = input.find(mark, at + secret->size())) {
            input.replace(at, mark.size(), *secret);
        }
    }
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!harness) {
        Setup();
    }
    ++harness->inputs;
    const std::string input = WithSecrets(std::string(reinterpret_cast<const char*>(data), size));

    RequestParser parser;
    LimitParser(parser);
    parser.eager(true);
    boost::beast::error_code error;
    std::string_view rest = input;
    while (!rest.empty() && !parser.is_done()) {
        const std::size_t used = parser.put(boost::asio::buffer(rest.data(), rest.size()), error);
        if (error == boost::beast::http::error::need_more) {
            error = {};
            break;
        }
        if (error || used == 0) {
            break;
        }
        rest.remove_prefix(used);
    }
    if (!error && !parser.is_done()) {
        parser.put_eof(error);
    }
    if (error) {
        const int status = StatusForParseError(error);
        if (status != 400 && status != 413 && status != 431) {
            __builtin_trap();
        }
        return 0;
    }

    const HttpResponse response =
        Handle(ToHttpRequest(parser.get(), "10.0.0." + std::to_string(size % 4)));
    if (input.find("logout") != std::string::npos ||
        input.find("verify_otp") != std::string::npos ||
        input.find("sign-out") != std::string::npos) {
        RestoreSecrets();
    }
    if (response.status < 200 || response.status > 599) {
        __builtin_trap();
    }
    if (response.contentType != "application/json") {
        return 0;
    }
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (!body.is_object() || !body.contains("code") || !body["code"].is_number()) {
        __builtin_trap();
    }
    return 0;
}
