// Starts a cpp-httplib server of a test on a free loopback port, in a thread of its own, with one
// handler for GET and POST on every path; the caller stops the server and joins the thread.
#pragma once

#include <httplib.h>

#include <chrono>
#include <thread>

namespace fairo::testing {

// Returns the port once the server accepts connections.
inline int ServeOnLoopback(httplib::Server& server, std::thread& thread,
                           const httplib::Server::Handler& handler) {
    server.Get(".*", handler);
    server.Post(".*", handler);
    const int port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

}  // namespace fairo::testing
