/*
 * Builds the standard error sink; copies of it share one mutex, so lines never interleave.
 */
#include "Log.h"

#include <cstdio>
#include <mutex>

namespace fairo::server {

LogSink StandardErrorLog() {
    return [](const std::string& line) {
        static std::mutex mutex;
        std::lock_guard lock(mutex);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    };
}

}  // namespace fairo::server
