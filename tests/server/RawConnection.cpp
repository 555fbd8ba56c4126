/*
 * Speaks to the server over a plain loopback socket, sending bytes exactly as given and reading
 * whatever comes back. The object owns the descriptor from construction to destruction, and a
 * moved-from object holds -1 so that it is not closed twice. The receive timeout set on connecting
 * bounds both reading methods.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace fairo::server::test {

RawConnection::RawConnection(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect to the server");
    }
    // Applies to each recv separately: 30 seconds without data make it fail, while arriving data
    // starts the wait anew.
    timeval timeout{30, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

RawConnection::RawConnection(RawConnection&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test process. send may also take only part of the bytes,
        // hence the loop.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::string RawConnection::ReadToEnd() {
    std::string received;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return received;
        }
        received.append(buffer, static_cast<std::size_t>(n));
    }
}

bool RawConnection::WaitUntilClosed() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        // Both an orderly end (0) and a reset count as closed; data received before that is thrown
        // away.
        if (n == 0 || (n < 0 && errno == ECONNRESET)) {
            return true;
        }
        if (n < 0) {
            return false;  // the guard expired
        }
    }
}

int StatusOf(const std::string& bytes) {
    // "HTTP/1.1 " is 9 characters long and the status takes the next 3, hence the minimum of 12:
    // "HTTP/1.1 101" gives 101.
    if (bytes.rfind("HTTP/1.1 ", 0) != 0 || bytes.size() < 12) {
        return 0;
    }
    return std::stoi(bytes.substr(9, 3));
}

}  // namespace fairo::server::test
