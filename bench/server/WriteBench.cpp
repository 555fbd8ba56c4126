// What durability costs under load: score submissions from 64 keep-alive clients, each
// acknowledged only once its group commit is durable, against the server's cheapest
// authenticated request that writes nothing (the voucher total), in one run on loopback.
// Group commit should keep the ratio at 0.5 or above; one commit per request would not.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>

#include "BenchConfig.h"
#include "EventServer.h"
#include "db/SqliteDatabase.h"
#include "security/PasswordHasher.h"
#include "store/Accounts.h"
#include "store/DataDirectory.h"

namespace {

using namespace fairo::server;

// Both the number of accounts and the number of benchmark threads; Run indexes the participants by
// thread, so the two have to agree.
constexpr int kClients = 64;

struct Participant {
    std::string token;
    std::string userId;
};

// StartServer fills the server and the participants before the benchmark threads exist, and they
// only read them. The failure count is atomic because all threads add to it.
std::unique_ptr<EventServer> server;
std::vector<Participant> participants;
std::atomic<long> failures = 0;
std::map<std::string, double> rates;

// Joins pieces by appending (GCC 12 at -O3 warns falsely about "literal" + std::string).
std::string Cat(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

// Takes the port from the global server, so StartServer has to create that first.
std::unique_ptr<httplib::Client> Connect() {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    return client;
}

void StartServer(const std::filesystem::path& dataDir) {
    {
        // The block ends the lifetime of this database handle before the server starts on the same
        // directory.
        const DataDirectory data(dataDir);
        SqliteDatabase db(data.DatabaseFile());
        const PasswordHasher passwords{PasswordCost{}};
        const std::string hash = passwords.Hash("bench");
        for (int i = 0; i < kClients; ++i) {
            const std::string n = std::to_string(i);
            Accounts::Add(db, Cat({"p", n, "@fairo.test"}), Cat({"p", n}), hash);
        }
        db.Run("INSERT INTO settings (key, value) VALUES ('event_start', '2000-01-01')");
    }
    const ServerConfig config = BenchConfig(dataDir);
    server = std::make_unique<EventServer>(config);
    // Signing in one after another keeps participant i at index i, ready to be picked by thread
    // index.
    auto client = Connect();
    for (int i = 0; i < kClients; ++i) {
        const auto reply = client->Post(
            "/admin/api/login", Cat({"email=p", std::to_string(i), "%40fairo.test&password=bench"}),
            "application/x-www-form-urlencoded");
        const auto body = nlohmann::json::parse(reply->body);
        participants.push_back(
            {body["bearer_token"], std::to_string(body["data"]["id"].get<int>())});
    }
}

// One body for both benchmarks, so that they differ in the request alone. Each thread acts as its
// own participant over its own client, and preparing the headers and path stays outside the timed
// loop.
void Run(benchmark::State& state, bool write) {
    const Participant& self = participants[static_cast<std::size_t>(state.thread_index())];
    const httplib::Headers bearer{{"Authorization", Cat({"Bearer ", self.token})}};
    const std::string readPath = Cat({"/admin/api/get-reward-list/", self.userId});
    auto client = Connect();
    long score = 0;
    for (auto _ : state) {
        // The game number cycles through 1 to 6 while the score keeps rising: score 5 goes to game
        // 6, score 6 to game 1 again.
        const auto reply = write ? client->Post("/admin/api/leaderboard", bearer,
                                                Cat({"user_id=", self.userId,
                                                     "&games=", std::to_string(score % 6 + 1),
                                                     "&scores=", std::to_string(score)}),
                                                "application/x-www-form-urlencoded")
                                 : client->Get(readPath.c_str(), bearer);
        ++score;
        if (!reply || reply->status != 200) {
            ++failures;
        }
    }
    // Each thread reports its own iterations; the library sums them and derives items_per_second,
    // the counter RatioReporter reads.
    state.SetItemsProcessed(state.iterations());
}

void BM_ReadVoucherTotal(benchmark::State& state) {
    Run(state, false);
}
void BM_SubmitScore(benchmark::State& state) {
    Run(state, true);
}

// The threads spend much of their time waiting for replies, so the rate has to be taken over
// wall-clock time; CPU time would overstate it.
BENCHMARK(BM_ReadVoucherTotal)->Threads(kClients)->UseRealTime()->MinTime(3);
BENCHMARK(BM_SubmitScore)->Threads(kClients)->UseRealTime()->MinTime(3);

// Prints requests a second of both and their ratio after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Run is the reporter's nested type here, not the function above. Rates are keyed by the bare
    // function name, without the suffixes for threads and real time that the table shows, so main
    // can look them up by that name. at() throws if a run lacks the counter.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            rates[run.run_name.function_name] = run.counters.at("items_per_second");
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // On the disk of the working directory: a temporary folder in memory would make fsync free.
    std::string pattern = (std::filesystem::current_path() / "server-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, which is why pattern is a mutable
    // string.
    const std::filesystem::path dataDir = mkdtemp(pattern.data());
    StartServer(dataDir);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The server goes before its data directory is deleted from under it.
    server.reset();
    std::filesystem::remove_all(dataDir);

    // A benchmark left out by a command-line filter has no entry; operator[] then yields 0, and
    // the ratio below guards against dividing by it.
    const double reads = rates["BM_ReadVoucherTotal"];
    const double writes = rates["BM_SubmitScore"];
    std::printf("\nvoucher total (no write): %.0f requests/s\n", reads);
    std::printf("score submission (durable): %.0f requests/s\n", writes);
    std::printf("ratio submissions / reads: %.2f (goal: at least 0.5)\n",
                reads > 0 ? writes / reads : 0.0);
    std::printf("failed requests: %ld\n", failures.load());
    // Only failed requests decide the exit code; a ratio below the goal is just printed.
    return failures == 0 ? 0 : 1;
}
