/*
 * Prepares the data folder and migrates the database before the constructor returns.
 */
#include "store/DataDirectory.h"

#include "db/Schema.h"

namespace fairo::server {

DataDirectory::DataDirectory(std::filesystem::path folder, const std::string& databaseUrl)
    : folder_(std::move(folder)), source_(databaseUrl, folder_ / "fairo.db") {
    // Only a folder made here gets its mode set; one that exists keeps the mode it has.
    if (!std::filesystem::exists(folder_)) {
        std::filesystem::create_directories(folder_);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
    Schema::Migrate(*source_.Open());
}

}  // namespace fairo::server
