/*
 * Walks the demo media tree and recreates it under the given folder at the same relative paths.
 */
#include "DemoMedia.h"

namespace fairo::server {

void CopyDemoMedia(const std::filesystem::path& mediaFolder) {
    const std::filesystem::path source = FAIRO_DEMO_MEDIA_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        const auto target = mediaFolder / std::filesystem::relative(entry.path(), source);
        // A folder is visited before its contents, so a nested file's parent already exists.
        if (entry.is_directory())
            std::filesystem::create_directories(target);
        else if (!std::filesystem::exists(target))
            std::filesystem::copy_file(entry.path(), target);
    }
}

}  // namespace fairo::server
