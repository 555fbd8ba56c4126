// A bare TCP connection to the server, for requests no well-behaved client would send.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fairo::server::test {

class RawConnection {
  public:
    explicit RawConnection(std::uint16_t port);
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept;
    RawConnection& operator=(RawConnection&&) = delete;

    // False once the server has closed the connection.
    bool Send(std::string_view bytes);
    // Reads until the server closes the connection (or 30 s pass, so a fault cannot hang the
    // test run).
    std::string ReadToEnd();
    // True when the server has closed the connection; waits up to 30 s for it.
    bool WaitUntilClosed();

  private:
    int fd_ = -1;
};

// The status code of the first response in `bytes`, 0 when there is none.
int StatusOf(const std::string& bytes);

}  // namespace fairo::server::test
