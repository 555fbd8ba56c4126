/*
 * Creating and appending share one routine and differ in their open flags: O_EXCL makes creation
 * fail when the file exists. A call returns only after the content is written and synced.
 */
#include "security/PrivateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace fairo::server {

namespace {

void WriteWithFlags(const std::filesystem::path& file, std::string_view content, int flags) {
    // The mode applies only when this call creates the file; an existing one keeps its
    // permissions.
    const int fd = ::open(file.c_str(), flags | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot open " + file.string() + ": " + std::strerror(errno));
    }
    std::size_t written = 0;
    // A write may take only part of the content, so the loop goes on from there.
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // close may change errno, so it is saved first.
            const int error = errno;
            ::close(fd);
            throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(error));
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) {
        throw std::runtime_error("cannot sync " + file.string());
    }
}

}  // namespace

void WritePrivateFile(const std::filesystem::path& file, std::string_view content) {
    WriteWithFlags(file, content, O_CREAT | O_EXCL);
}

void AppendPrivateFile(const std::filesystem::path& file, std::string_view content) {
    WriteWithFlags(file, content, O_CREAT | O_APPEND);
}

}  // namespace fairo::server
