// The PostgreSQL of a test process: one server for all its tests, started on first use and
// stopped after the last test.
#pragma once

#include "PostgresServer.h"

namespace fairo::server::test {

PostgresServer& TestPostgres();
// Whether the event-API tests of this process run on PostgreSQL (FAIRO_TEST_DATABASE=postgresql)
// rather than on SQLite.
bool TestsUsePostgres();

}  // namespace fairo::server::test
