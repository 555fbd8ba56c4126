/*
 * Creates the data folder if it is missing, then opens the database in it and migrates the schema.
 */
#include "store/DataDirectory.h"

#include "db/Database.h"
#include "db/Schema.h"

namespace fairo::server {

DataDirectory::DataDirectory(std::filesystem::path folder) : folder_(std::move(folder)) {
    // A folder that exists already keeps its permissions.
    if (!std::filesystem::exists(folder_)) {
        std::filesystem::create_directories(folder_);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
    Database db(DatabaseFile());
    Schema::Migrate(db);
}

}  // namespace fairo::server
