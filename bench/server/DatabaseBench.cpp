// What keeping the event data on PostgreSQL costs one instance: score submissions from 64
// keep-alive clients for a few seconds, each acknowledged only once its group commit is durable,
// against the same on SQLite, in one run on loopback. Both commit a batch of concurrent
// submissions at once; PostgreSQL adds a round trip per statement and its own commit path, so
// the ratio says what the shared store costs a single instance, not a speed-up.
#include <cstdio>
#include <string>

#include "BenchConfig.h"
#include "EventServer.h"
#include "PostgresServer.h"
#include "SubmissionLoad.h"
#include "store/DataDirectory.h"
#include "store/EventSchedule.h"
#include "support/TempDir.h"

namespace {

using namespace fairo::server;
using namespace fairo::server::bench;

// Submissions from every client at once on a server with `database` (empty: SQLite).
Outcome Measure(const std::string& database) {
    const fairo::testing::TempDir dataDir;
    {
        const DataDirectory data(dataDir.Path(), database);
        const auto db = data.Source().Open();
        AddParticipants(*db);
        EventSchedule::SetStart(*db, *EventSchedule::ParseDate("2000-01-01"));
    }
    ServerConfig config = BenchConfig(dataDir.Path());
    config.database = database;
    EventServer server(config);

    const Connect connect = PlainHttp(server.Port());
    return SubmitScores(SignInParticipants(connect), connect);
}

}  // namespace

int main() {
    const Outcome sqlite = Measure("");
    // Commits wait for the disk, as SQLite's do (synchronous=FULL).
    fairo::server::test::PostgresServer postgres(/*durable=*/true);
    const Outcome onPostgres = Measure(postgres.CreateDatabase());
    std::printf("%d clients, %lld s each, one instance\n", kClients,
                static_cast<long long>(kDuration.count()));
    Print("SQLite", sqlite);
    Print("PostgreSQL", onPostgres);
    std::printf("ratio PostgreSQL / SQLite: %.2f\n",
                sqlite.perSecond > 0 ? onPostgres.perSecond / sqlite.perSecond : 0.0);
    return sqlite.failures + onPostgres.failures == 0 ? 0 : 1;
}
