// Where the event data lives: the SQLite file of the data directory (the default, one instance)
// or a PostgreSQL server named by a "postgresql://" address, which several instances share.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "db/Database.h"

namespace fairo::server {

class DatabaseSource {
  public:
    // `url` empty: the SQLite file. Otherwise it must be a "postgresql://" (or "postgres://")
    // address; throws std::invalid_argument for anything else.
    DatabaseSource(std::string url, std::filesystem::path sqliteFile);

    std::unique_ptr<Database> Open() const;
    // Other instances may use the same data, so what must hold across them lives there too.
    bool Shared() const { return !url_.empty(); }

  private:
    std::string url_;
    std::filesystem::path sqliteFile_;
};

}  // namespace fairo::server
