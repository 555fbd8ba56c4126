// The organisers' page: the files of server/organiser/web/, built into the server by the normal
// build (cmake/EmbedFiles.cmake), so the binary serves them wherever it is installed.
#pragma once

#include <string_view>
#include <vector>

namespace fairo::server {

struct PageFile {
    std::string_view name;  // "index.html", "app.js" ...
    std::string_view bytes;
};

const std::vector<PageFile>& PageFiles();

}  // namespace fairo::server
