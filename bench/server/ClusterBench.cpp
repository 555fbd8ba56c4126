// What spreading the event over several instances costs: score submissions from 64 keep-alive
// clients through nginx (TLS) to three instances on one PostgreSQL, against one instance on
// SQLite reached directly, in one run on loopback; and one of the three instances reached
// directly, which parts the cost of PostgreSQL from that of the front. Every program is the real
// one, on the same machine: with few cores the instances, nginx, PostgreSQL and the clients share
// them, so the ratio is the cost of spreading, not the speed-up more machines would give.
#include <csignal>
#include <cstdio>
#include <string>

#include "Cluster.h"
#include "ServerProcess.h"
#include "SubmissionLoad.h"
#include "store/DataDirectory.h"
#include "support/TempDir.h"

namespace {

using namespace fairo::server;
using namespace fairo::server::bench;

// Accounts for the clients in the event data at `database` (empty: SQLite in `folder`).
void AddParticipantsTo(const std::filesystem::path& folder, const std::string& database) {
    const DataDirectory data(folder, database);
    AddParticipants(*data.Source().Open());
}

Outcome OneInstanceOnSqlite() {
    const fairo::testing::TempDir dataDir;
    AddParticipantsTo(dataDir.Path(), "");
    test::ServerProcess server(
        {"--data-dir", dataDir.Path().string(), "--insecure-http", "--seed-demo"},
        dataDir.Path() / "server.log");
    const Connect connect = PlainHttp(server.Port());
    const Outcome outcome = SubmitScores(SignInParticipants(connect), connect);
    server.Stop(SIGTERM);
    return outcome;
}

}  // namespace

int main() {
    const Outcome sqlite = OneInstanceOnSqlite();
    // Commits wait for the disk, as SQLite's do (synchronous=FULL).
    const fairo::cluster::Cluster cluster(/*durable=*/true);
    const fairo::testing::TempDir scratch;
    AddParticipantsTo(scratch.Path(), cluster.DatabaseUrl());
    const Connect front = Https(cluster.FrontPort(), cluster.Certificate());
    const auto participants = SignInParticipants(front);
    const Outcome spread = SubmitScores(participants, front);
    const Outcome direct = SubmitScores(participants, PlainHttp(cluster.InstancePort(0)));

    std::printf("%d clients, %lld s each\n", kClients, static_cast<long long>(kDuration.count()));
    Print("one instance, SQLite", sqlite);
    Print("nginx, 3 instances, PG", spread);
    Print("one of them directly, PG", direct);
    std::printf("ratio nginx + 3 instances on PostgreSQL / one on SQLite: %.2f\n",
                sqlite.perSecond > 0 ? spread.perSecond / sqlite.perSecond : 0.0);
    std::printf("ratio one instance on PostgreSQL / one on SQLite: %.2f\n",
                sqlite.perSecond > 0 ? direct.perSecond / sqlite.perSecond : 0.0);
    return sqlite.failures + spread.failures + direct.failures == 0 ? 0 : 1;
}
