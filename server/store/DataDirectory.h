// The server's data directory: the database (fairo.db), the code key, the outbox and the
// development certificate. Made with mode 0700 on first use.
#pragma once

#include <filesystem>

namespace fairo::server {

class DataDirectory {
  public:
    // Makes the directory if needed and brings the database's schema up to date.
    explicit DataDirectory(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path DatabaseFile() const { return folder_ / "fairo.db"; }
    std::filesystem::path CodeKeyFile() const { return folder_ / "code.key"; }
    std::filesystem::path OutboxFile() const { return folder_ / "outbox.log"; }

  private:
    std::filesystem::path folder_;
};

}  // namespace fairo::server
