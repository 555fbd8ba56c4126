// The server's data directory: the database (fairo.db, unless the data is on PostgreSQL), the
// code key, the outbox and the development certificate. Made with mode 0700 on first use.
#pragma once

#include <filesystem>
#include <string>

#include "db/DatabaseSource.h"

namespace fairo::server {

class DataDirectory {
  public:
    // Makes the directory if needed and brings the database's schema up to date: the SQLite
    // file of the directory, or the PostgreSQL database `databaseUrl` names.
    explicit DataDirectory(std::filesystem::path folder, const std::string& databaseUrl = {});

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path DatabaseFile() const { return folder_ / "fairo.db"; }
    std::filesystem::path CodeKeyFile() const { return folder_ / "code.key"; }
    std::filesystem::path OutboxFile() const { return folder_ / "outbox.log"; }
    const DatabaseSource& Source() const { return source_; }

  private:
    std::filesystem::path folder_;
    DatabaseSource source_;
};

}  // namespace fairo::server
