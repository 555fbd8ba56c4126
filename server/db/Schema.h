// The versioned schema of the event database, one for both engines. The table schema_version
// holds the number of migrations applied; opening applies the missing ones in order, each in its
// own transaction, so a database made by an older server is brought up to date and a newer one
// is refused.
#pragma once

#include "db/Database.h"

namespace fairo::server {

class Schema {
  public:
    static void Migrate(Database& db);
};

}  // namespace fairo::server
